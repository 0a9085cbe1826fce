#pragma once
// Document file names and the encodings a document file may come in.
//
// The program keeps a document's text as its GBK bytes (with GB18030
// four-byte sequences for characters beyond GBK). A file is read in the
// encoding it was found in and written back in that same encoding, so a
// writer's UTF-8 or UTF-16 file stays UTF-8 or UTF-16.
#include <string>
#include <string_view>

namespace penvox::documents {

// The text after the last '.' of the whole path; a path without any '.' gives
// itself. Callers compare it case-sensitively with "txt", "doc", "docx",
// "pxt" and "wav".
std::string extensionOf(std::string_view path);

// The file name is the text after the last '/'; the title is the part of the
// file name before its first '.' ("/稿/第一章.修订.txt" gives "第一章",
// ".hidden.txt" gives an empty title).
std::string titleOf(std::string_view path);

// UTF-16 files always carry their byte-order mark.
enum class Encoding { Gbk, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// A byte-order mark says what it says. Without one a file is UTF-8 only on
// strong evidence: well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF) holding at least one sequence of three or more
// bytes, as Chinese in UTF-8 always does, that is not also GBK text.
//
// Bytes that read both ways take the reading a Chinese reader would accept,
// judged by how ordinary its characters are (ordinary::oddness: common
// simplified and traditional hanzi, punctuation and ASCII against rare
// ideographs, Hangul, private use, ...):
//  - with a single sequence of three or more bytes, UTF-8 only when its
//    reading is all ordinary and the GBK one is not, so a text of common
//    characters, simplified or traditional, that Penvox saved in GBK reopens
//    as GBK ("電學" stays 電學, never "댌W");
//  - otherwise never a UTF-8 reading with letters of another script or
//    control characters against a GBK one without; then the reading of less
//    weight (oddness, and two for each character beyond ASCII); on equal
//    weight uchardet decides.
// Everything else is GBK.
Encoding detect(std::string_view fileBytes);

// How a text file ends its lines.
enum class LineEnd { CrLf, Lf, Cr };

// What a text file is written back in.
struct TextFormat {
    Encoding encoding = Encoding::Gbk;
    LineEnd lineEnd = LineEnd::CrLf;
    bool operator==(const TextFormat&) const = default;
};

// The format a new text is first saved in: GBK with CR LF, as the program
// has always written, or, when the writer asks for UTF-8, UTF-8 without a
// byte-order mark and with LF line ends, as Linux programs write text.
// Any other encoding asked for gives the GBK format.
TextFormat newTextFormat(Encoding encoding);

// Why a file, once opened, could not be written back byte for byte.
enum class Loss {
    None,
    ZeroByte,       // it holds zero bytes (a binary file, or UTF-16 without a byte-order mark)
    InvalidBytes,   // bytes that are not valid in its encoding
    MixedLineEnds,  // lines ended in more than one way
};

// A text file as the editor takes it: program text (GBK bytes, each break CR
// LF), the format to write it back in, and whether writing it back would
// give the file's own bytes.
struct OpenedText {
    std::string text;
    TextFormat format;
    Loss loss = Loss::None;
};

// Nothing is cut or dropped: a zero byte becomes U+FFFD and is reported.
OpenedText readText(std::string_view fileBytes);
// The program text in the file's format: its encoding and its line ends.
std::string writeText(std::string_view programText, const TextFormat& format);

// A file's bytes as program text. GBK bytes are taken as they are; the other
// encodings are decoded (byte-order mark dropped) and converted to GBK bytes,
// losslessly thanks to the four-byte sequences. Malformed input is not
// refused: an invalid UTF-8 byte or an unpaired surrogate becomes '?', an odd
// last byte of a UTF-16 file becomes U+FFFD. Line ends stay as they are.
std::string toProgramText(std::string_view fileBytes, Encoding encoding);

// Program text back in a file's encoding, with its byte-order mark for
// Utf8Bom and the UTF-16 encodings; Gbk gives the bytes unchanged.
std::string fromProgramText(std::string_view programText, Encoding encoding);

}  // namespace penvox::documents
