#pragma once
// Why a file could not be read or written, as the writer is told: in Chinese,
// whatever the system's language, the same in the window and in penvox-cli.
// The readers and writers of the core give these texts; the callers put them
// into their own messages ("原因：…") and add nothing in another language.
#include <cstddef>
#include <string>
#include <string_view>

namespace penvox::reasons {

// The system's error numbers: the common ones in words of the program's own
// ("没有权限", "设备上没有空间", "文件或文件夹不存在", ...), any other as
// "错误代码 N".
std::string ofErrno(int errnoValue);

// A size in a message: whole megabytes (rounded up) from 1 MB on, bytes below
// ("64 MB", "512 字节").
std::string sizeText(std::size_t bytes);

inline constexpr std::string_view kFileMissing = "文件不存在";
inline constexpr std::string_view kFileEmpty = "文件是空的";
inline constexpr std::string_view kFolderNotFile = "这是一个文件夹，不是文件";
inline constexpr std::string_view kNotRegularFile = "这不是普通文件";
inline constexpr std::string_view kOutOfMemory = "内存不足";

// A file whose folder takes no temporary file, which may not be written in
// place: "文件夹中不能新建临时文件（" and the folder's reason, "）；为了不损坏原文件，
// 没有直接改写它".
std::string noTemporaryFile(int folderErrno);

// "无法读取文件：" and the system's reason (none for 0, when the system gave none).
std::string cannotRead(int errnoValue);
// "文件太大（超过 …）".
std::string fileTooLarge(std::size_t limit);

// Word documents.
inline constexpr std::string_view kPasswordProtected = "文档设有密码保护，无法读取；请在 Word 中取消密码后再打开";
inline constexpr std::string_view kNotWordDocument = "不是 Word 文档（既不是 Word 97-2003 文档，也不是 docx 文档）";
inline constexpr std::string_view kRtfDocument =
    "这是 RTF 文档，不是 Word 97-2003 文档；请在 Word 中另存为 docx 或 doc 格式后再打开";
inline constexpr std::string_view kOldWordDocument =
    "不支持 Word 6.0/95 及更早版本的文档；请在 Word 中另存为 docx 或 Word 97-2003 格式后再打开";

// "不是 Word 文档（…）": the file is of another kind, as `why` says.
std::string notWordDocument(std::string_view why);
// "文档已损坏（…）": the file is a Word document, damaged as `what` says.
std::string damaged(std::string_view what);

}  // namespace penvox::reasons
