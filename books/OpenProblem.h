#pragma once

#include <cstdint>

namespace lamha {

// Why a file did not open as a book. Each is told to the user once, naming the file; nothing
// already kept changes.
enum class OpenProblem : std::uint8_t {
    NotFound, // no file at the path
    NotAFile, // a folder, a device, a FIFO or a socket
    NotReadable, // no permission to read it
    Empty, // no bytes, or no words once its text is taken out
    TooLarge, // over kMaximumBookBytes, or its text over kMaximumTextUnits
    NotText, // binary bytes that no supported encoding reads as text
    UnsupportedFormat, // a format that does not open (an image, a spreadsheet…)
    PortableDocument, // a PDF: its text can be copied from a PDF reader and pasted instead
    Damaged, // an archive or markup that cannot be read
    Encrypted, // a password-protected document or an EPUB under DRM
    ArchiveTooLarge, // an archive whose entries unpack to more than the limit
};

} // namespace lamha
