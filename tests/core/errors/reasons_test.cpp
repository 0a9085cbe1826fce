// Why a file could not be read or written, as the writer is told: in Chinese.
#include "core/errors/reasons.h"
#include "../documents/chinese_reason.h"
#include "core/documents/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

namespace {

// The system's error numbers read in Chinese whatever the C library's
// language: the common ones in words, any other by its number.
TEST(Reasons, ErrnoValuesReadInChinese) {
    for (const int value :
         {EACCES, EPERM, ENOENT,    ENOTDIR, EISDIR, EEXIST, ENOSPC,    EDQUOT,     EROFS, EFBIG,  ENAMETOOLONG,
          ELOOP,  EIO,   ENOMEM,    EMFILE,  ENFILE, EBUSY,  ETXTBSY,   EAGAIN,     EINTR, EINVAL, ENXIO,
          ENODEV, EXDEV, ENOTEMPTY, EPIPE,   ESPIPE, ESTALE, ETIMEDOUT, EOPNOTSUPP, EBADF}) {
        const std::string reason = penvox::reasons::ofErrno(value);
        EXPECT_EQ(penvox::testing::notChinese(reason), "") << value << ": " << reason;
        EXPECT_EQ(reason.find("错误代码"), std::string::npos) << value << " has words of its own";
    }
    const std::pair<int, const char*> exact[] = {
        {EACCES, "没有权限"},        {ENOSPC, "设备上没有空间"}, {ENOENT, "文件或文件夹不存在"},
        {EHOSTDOWN, "错误代码 112"}, {0, "错误代码 0"},          {-3, "错误代码 -3"}};
    for (const auto& [value, text] : exact) EXPECT_EQ(penvox::reasons::ofErrno(value), text);
    // What the readers and writers give (the C library would answer in English here).
    EXPECT_EQ(penvox::files::reasonFor(ENOSPC), "设备上没有空间");
}

TEST(Reasons, SizesInBytesThenWholeMegabytes) {
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0 字节"}, {1048575, "1048575 字节"}, {1048576, "1 MB"}, {1048577, "2 MB"}, {64u << 20, "64 MB"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(penvox::reasons::sizeText(bytes), text);
    EXPECT_EQ(penvox::reasons::fileTooLarge(512u << 20), "文件太大（超过 512 MB）");
}

}  // namespace
