#include "vcl/graphics/FaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

// FreeType's read: count bytes at offset into buffer, the number read; a
// count of 0 is a seek, 0 when the offset lies within the file.
unsigned long ReadFace(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0)
        return offset <= stream->size ? 0 : 1;
    const ssize_t read = pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
    return read < 0 ? 0 : static_cast<unsigned long>(read);
}

void CloseFace(FT_Stream stream)
{
    close(static_cast<int>(stream->descriptor.value));
    delete stream;
}

}

FT_Error OpenFaceFile(FT_Library library, const std::string& path, int index, FT_Face* face)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return FT_Err_Cannot_Open_Resource;
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        return FT_Err_Cannot_Open_Resource;
    }
    auto* stream = new FT_StreamRec{};
    stream->size = static_cast<unsigned long>(status.st_size);
    stream->descriptor.value = file;
    stream->read = ReadFace;
    stream->close = CloseFace;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // FreeType closes the stream with the face, and at once when the face cannot be opened.
    return FT_Open_Face(library, &args, index, face);
}

}
