#include "core/documents/loss_reason.h"

#include <string_view>

namespace penvox::reasons {

std::string notUnchanged(const documents::OpenedText& opened) {
    using documents::Encoding;
    switch (opened.loss) {
    case documents::Loss::ZeroByte: return "文件中含有零字节，它可能不是文本文件，或是没有字节顺序标记的 UTF-16 文件";
    case documents::Loss::InvalidBytes: {
        const Encoding e = opened.format.encoding;
        const std::string_view name = e == Encoding::Gbk                              ? "GBK"
                                      : e == Encoding::Utf8 || e == Encoding::Utf8Bom ? "UTF-8"
                                                                                      : "UTF-16";
        return "文件中有按 " + std::string(name) + " 编码读不出的字节，它们显示为“�”";
    }
    case documents::Loss::MixedLineEnds: return "文件中混用了不同的换行符";
    case documents::Loss::None: break;
    }
    return {};
}

}  // namespace penvox::reasons
