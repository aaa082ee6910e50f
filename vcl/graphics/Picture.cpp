/*
 * Owns one graphic and forwards its OnChange to the picture's own OnChange. The hook is cleared
 * before a graphic is replaced or the picture is destroyed, so the graphic never calls back into a
 * picture that no longer holds it.
 */
#include "vcl/graphics/Picture.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/JpegImage.h"

namespace vcl {

TPicture::TPicture() = default;

TPicture::~TPicture()
{
    if (FGraphic)
        FGraphic->OnChange = nullptr;
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    if (FGraphic)
        FGraphic->OnChange = nullptr;
    FGraphic = std::move(graphic);
    if (FGraphic)
        FGraphic->OnChange = [this](TGraphic*) { Changed(); };
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    if (&source == this)
        return;
    std::unique_ptr<TGraphic> copy;
    // Only JPEG images and bitmaps are copied; any other graphic leaves copy empty, and this
    // picture ends up with no graphic. The JPEG copy shares the compressed data undecoded.
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(source.FGraphic.get())) {
        copy = std::make_unique<TJPEGImage>(jpeg->Data());
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(source.FGraphic.get())) {
        auto pixels = std::make_unique<TBitmap>();
        pixels->Assign(*bitmap);
        copy = std::move(pixels);
    }
    if (copy && source.FGraphic->Transparent())
        copy->SetTransparent(true);
    SetGraphic(std::move(copy));
}

void TPicture::LoadFromJpegData(std::vector<std::uint8_t> data)
{
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
    SetGraphic(std::make_unique<TJPEGImage>(std::move(shared)));
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

}
