#pragma once

namespace vcl {

// Horizontal placement of text in a paragraph or a control.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

}
