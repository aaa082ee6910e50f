#pragma once

// Registers the board controls with the form-description reader; safe to call more than once.
void RegisterBoardClasses();
