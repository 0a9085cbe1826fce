/*
 * Builds the Chinese reason texts that the readers and writers hand back. System error numbers
 * become short phrases, sizes become bytes or rounded-up megabytes, and each composed reason wraps
 * its detail in a fixed opening and closing through one joining helper.
 */
#include "core/errors/reasons.h"

#include <cerrno>

namespace penvox::reasons {

namespace {

// Reserving the combined size first lets the three appends fill one buffer; `c` defaults to empty
// for two-piece messages.
std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a);
    out.append(b);
    out.append(c);
    return out;
}

}  // namespace

// EISDIR and ENOMEM return the header's own constants, so those cases read the same whether a
// reader reports them directly or through an errno value.
std::string ofErrno(int errnoValue) {
    switch (errnoValue) {
    case EACCES: return "没有权限";
    case EPERM: return "操作不被允许";
    case ENOENT: return "文件或文件夹不存在";
    case ENOTDIR: return "路径中有一部分不是文件夹";
    case EISDIR: return std::string(kFolderNotFile);
    case EEXIST: return "文件已经存在";
    case ENOSPC: return "设备上没有空间";
    case EDQUOT: return "超出了磁盘配额";
    case EROFS: return "文件系统是只读的";
    case EFBIG: return "文件太大";
    case ENAMETOOLONG: return "文件名太长";
    case ELOOP: return "符号链接的层数太多（可能形成了循环）";
    case EIO: return "输入输出错误（磁盘或设备可能有问题）";
    case ENOMEM: return std::string(kOutOfMemory);
    case EMFILE: return "本程序打开的文件太多";
    case ENFILE: return "系统中打开的文件太多";
    case EBUSY: return "设备或资源正忙";
    case ETXTBSY: return "文件正被使用";
    case EAGAIN: return "资源暂时不可用，请稍后再试";
    case EINTR: return "操作被中断";
    case EINVAL: return "不支持这样的操作（参数无效）";
    case ENXIO:
    case ENODEV: return "设备不存在";
    case EXDEV: return "不能跨文件系统移动";
    case ENOTEMPTY: return "文件夹不是空的";
    case EPIPE: return "接收输出的一方已经关闭";
    case ESPIPE: return "不能在管道中定位";
    case ESTALE: return "文件已失效（网络文件系统上的文件可能已被删除）";
    case ETIMEDOUT: return "连接超时";
    case EOPNOTSUPP: return "不支持这样的操作";
    case EBADF: return "文件描述符无效";
    default: return "错误代码 " + std::to_string(errnoValue);
    }
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMb = std::size_t{1} << 20;
    // Below 1 MB the exact byte count is shown; from 1 MB on a partial megabyte rounds up: 1048575
    // gives "1048575 字节", 1048576 gives "1 MB", 1048577 gives "2 MB".
    if (bytes < kMb) return std::to_string(bytes) + " 字节";
    return std::to_string(bytes / kMb + (bytes % kMb != 0)) + " MB";
}

std::string cannotRead(int errnoValue) {
    // An errno of 0 means the system gave no reason, so the text ends without the colon and a
    // reason.
    if (errnoValue == 0) return "无法读取文件";
    return joined("无法读取文件：", ofErrno(errnoValue));
}

std::string noTemporaryFile(int folderErrno) {
    return joined("文件夹中不能新建临时文件（", ofErrno(folderErrno), "）；为了不损坏原文件，没有直接改写它");
}

std::string fileTooLarge(std::size_t limit) { return joined("文件太大（超过 ", sizeText(limit), "）"); }

std::string notWordDocument(std::string_view why) { return joined("不是 Word 文档（", why, "）"); }

std::string damaged(std::string_view what) { return joined("文档已损坏（", what, "）"); }

}  // namespace penvox::reasons
