#include "core/documents/word_docx.h"

#include "core/documents/atomic_file.h"
#include "core/documents/compound_file.h"
#include "core/documents/word_doc.h"
#include "core/errors/reasons.h"
#include "core/text/gbk_codec.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

namespace penvox::word {

namespace {

constexpr std::size_t kMaxRelationshipsBytes = 1u << 20;
// Nesting of tables, content controls and the like beyond any real document.
constexpr int kMaxDepth = 200;
constexpr std::string_view kDefaultPart = "word/document.xml";
constexpr std::string_view kWordNamespaces[] = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "http://purl.oclc.org/ooxml/wordprocessingml/main",
};

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

bool startsLikeZip(std::string_view head) { return head.starts_with(std::string_view("PK\x03\x04", 4)); }

// What went wrong in the archive, by libzip's error code (and the system's,
// for a failed read).
std::string archiveProblem(int code, int systemCode) {
    switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_EOF: return reasons::damaged("压缩包不完整");
    // The file is there (the caller looked, or holds its bytes): libzip says
    // "no such file" of a directory that names entries the archive lacks.
    case ZIP_ER_NOENT: return reasons::damaged("压缩包的目录里列出了并不存在的内容");
    case ZIP_ER_INCONS: return reasons::damaged("压缩包内部的记录前后不一致");
    case ZIP_ER_CRC: return reasons::damaged("数据校验不符");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return reasons::damaged("压缩的数据有误");
    case ZIP_ER_COMPNOTSUPP: return reasons::damaged("使用了不支持的压缩方式");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return std::string(reasons::kPasswordProtected);
    case ZIP_ER_MULTIDISK: return reasons::notWordDocument("文件是分卷压缩包的一部分");
    case ZIP_ER_MEMORY: return std::string(reasons::kOutOfMemory);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: return reasons::cannotRead(systemCode);
    default: return reasons::damaged("压缩包错误，代码 " + std::to_string(code));
    }
}

std::string archiveProblem(zip_error_t* error) {
    return archiveProblem(zip_error_code_zip(error),
                          zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0);
}

enum class PartRead { Ok, Missing, Failed };

// Reads one member of the archive, never more than `maxBytes` of it: the size
// the archive states is checked first, and the read stops one byte past the
// limit whatever the archive stated, so a forged size cannot make it run on.
PartRead readPart(zip_t* archive, std::string_view name, std::size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    const zip_int64_t index = zip_name_locate(archive, std::string(name).c_str(), ZIP_FL_NOCASE);
    if (index < 0) return PartRead::Missing;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        error = archiveProblem(zip_get_error(archive));
        return PartRead::Failed;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        error = reasons::kPasswordProtected;
        return PartRead::Failed;
    }
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > maxBytes) {
        const auto stated = static_cast<std::size_t>(std::min<zip_uint64_t>(stat.size, SIZE_MAX));
        error =
            cat({"文档的正文部分太大（", reasons::sizeText(stated), "，上限是 ", reasons::sizeText(maxBytes), "）"});
        return PartRead::Failed;
    }
    Entry file(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        error = archiveProblem(zip_get_error(archive));
        return PartRead::Failed;
    }
    if (stat.valid & ZIP_STAT_SIZE) out.reserve(static_cast<std::size_t>(stat.size));
    std::vector<char> buffer(65536);
    for (;;) {
        const std::size_t room = maxBytes + 1 - out.size();
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), std::min(buffer.size(), room));
        if (n < 0) {
            error = archiveProblem(zip_file_get_error(file.get()));
            out.clear();
            return PartRead::Failed;
        }
        if (n == 0) break;
        out.append(buffer.data(), static_cast<std::size_t>(n));
        if (out.size() > maxBytes) {
            error = cat({"文档的正文部分超过了上限（", reasons::sizeText(maxBytes), "）"});
            out.clear();
            return PartRead::Failed;
        }
    }
    return PartRead::Ok;
}

// The main document part named by the package relationships, or the usual
// name when they name none.
std::string mainPartName(zip_t* archive) {
    std::string rels;
    std::string ignored;
    if (readPart(archive, "_rels/.rels", kMaxRelationshipsBytes, rels, ignored) != PartRead::Ok)
        return std::string(kDefaultPart);
    pugi::xml_document doc;
    if (!doc.load_buffer(rels.data(), rels.size())) return std::string(kDefaultPart);
    for (pugi::xml_node rel : doc.document_element().children()) {
        const std::string_view name = rel.name();
        if (name != "Relationship" && !name.ends_with(":Relationship")) continue;
        const std::string_view type = rel.attribute("Type").value();
        if (!type.ends_with("/officeDocument") || std::string_view(rel.attribute("TargetMode").value()) == "External")
            continue;
        std::string_view target = rel.attribute("Target").value();
        while (target.starts_with("/")) target.remove_prefix(1);
        if (target.starts_with("./")) target.remove_prefix(2);
        if (!target.empty()) return std::string(target);
    }
    return std::string(kDefaultPart);
}

// Walks the document body in order, collecting its text as UTF-8.
class BodyWalker {
public:
    BodyWalker(std::string prefix, bool honourFields) : prefix_(std::move(prefix)), honourFields_(honourFields) {}

    void walk(pugi::xml_node body) { blocks(body, 0); }

    std::string text;
    bool tooDeep = false;
    bool unclosedField() const { return !fieldInResult_.empty(); }

private:
    // The element's name without the WordprocessingML prefix; empty for
    // elements of any other namespace.
    std::string_view local(pugi::xml_node node) const {
        std::string_view name = node.name();
        if (prefix_.empty()) return name.find(':') == std::string_view::npos ? name : std::string_view();
        if (name.size() > prefix_.size() && name.starts_with(prefix_) && name[prefix_.size()] == ':')
            return name.substr(prefix_.size() + 1);
        return {};
    }

    pugi::xml_node child(pugi::xml_node node, std::string_view name) const {
        for (pugi::xml_node c : node.children())
            if (local(c) == name) return c;
        return {};
    }

    std::string_view attribute(pugi::xml_node node, std::string_view name) const {
        for (pugi::xml_attribute a : node.attributes()) {
            std::string_view n = a.name();
            if (const auto colon = n.find(':'); colon != std::string_view::npos) n.remove_prefix(colon + 1);
            if (n == name) return a.value();
        }
        return {};
    }

    bool visible() const { return !honourFields_ || fieldsInCode_ == 0; }
    void put(std::string_view s) {
        if (visible()) text.append(s);
    }

    bool enter(int depth) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    }

    // A paragraph mark deleted in tracked changes joins the paragraph to the
    // next one; a paragraph before a table or at the end keeps its line end.
    bool joinsNext(pugi::xml_node p) const {
        const pugi::xml_node runProps = child(child(p, "pPr"), "rPr");
        if (!child(runProps, "del") && !child(runProps, "moveFrom")) return false;
        for (pugi::xml_node s = p.next_sibling(); s; s = s.next_sibling()) {
            const std::string_view name = local(s);
            if (name == "p") return true;
            if (name == "tbl" || name == "sdt" || name == "customXml" || name == "sectPr") return false;
        }
        return false;
    }

    void blocks(pugi::xml_node container, int depth) {
        if (!enter(depth)) return;
        for (pugi::xml_node c : container.children()) {
            const std::string_view name = local(c);
            if (name == "p") {
                inlines(c, depth + 1);
                if (!joinsNext(c)) put("\r\n");
            } else if (name == "tbl") {
                rows(c, depth + 1);
            } else if (name == "sdt") {
                blocks(child(c, "sdtContent"), depth + 1);
            } else if (name == "customXml" || name == "ins" || name == "moveTo" || name == "smartTag") {
                blocks(c, depth + 1);
            }
        }
    }

    void rows(pugi::xml_node table, int depth) {
        if (!enter(depth)) return;
        for (pugi::xml_node c : table.children()) {
            const std::string_view name = local(c);
            if (name == "tr") {
                // A row deleted in tracked changes goes with its cells.
                if (child(child(c, "trPr"), "del")) continue;
                cells(c, depth + 1);
                put("\r\n");
            } else if (name == "sdt") {
                rows(child(c, "sdtContent"), depth + 1);
            } else if (name == "customXml") {
                rows(c, depth + 1);
            }
        }
    }

    void cells(pugi::xml_node row, int depth) {
        if (!enter(depth)) return;
        for (pugi::xml_node c : row.children()) {
            const std::string_view name = local(c);
            if (name == "tc")
                blocks(c, depth + 1);
            else if (name == "sdt")
                cells(child(c, "sdtContent"), depth + 1);
            else if (name == "customXml")
                cells(c, depth + 1);
        }
    }

    void inlines(pugi::xml_node container, int depth) {
        if (!enter(depth)) return;
        for (pugi::xml_node c : container.children()) {
            const std::string_view name = local(c);
            if (name == "r")
                run(c);
            else if (name == "sdt")
                inlines(child(c, "sdtContent"), depth + 1);
            else if (name == "hyperlink" || name == "ins" || name == "moveTo" || name == "smartTag" ||
                     name == "customXml" || name == "fldSimple" || name == "dir" || name == "bdo")
                inlines(c, depth + 1);
            // Deleted and moved-away text, properties, bookmarks, equations
            // and everything else hold no text of the body.
        }
    }

    void run(pugi::xml_node r) {
        for (pugi::xml_node c : r.children()) {
            const std::string_view name = local(c);
            if (name == "t") {
                if (!visible()) continue;
                for (pugi::xml_node part : c.children()) {
                    if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata) continue;
                    for (const char ch : std::string_view(part.value())) {
                        // Line ends inside a text element show as spaces;
                        // other control characters are not text.
                        if (ch == '\n' || ch == '\r')
                            text.push_back(' ');
                        else if (ch == '\t' || static_cast<unsigned char>(ch) >= 0x20)
                            text.push_back(ch);
                    }
                }
            } else if (name == "tab" || name == "ptab") {
                put("\t");
            } else if (name == "br" || name == "cr") {
                put("\r\n");
            } else if (name == "noBreakHyphen") {
                put("-");
            } else if (name == "fldChar") {
                const std::string_view type = attribute(c, "fldCharType");
                if (type == "begin") {
                    fieldInResult_.push_back(false);
                    ++fieldsInCode_;
                } else if (type == "separate") {
                    if (!fieldInResult_.empty() && !fieldInResult_.back()) {
                        fieldInResult_.back() = true;
                        --fieldsInCode_;
                    }
                } else if (type == "end") {
                    if (!fieldInResult_.empty()) {
                        if (!fieldInResult_.back()) --fieldsInCode_;
                        fieldInResult_.pop_back();
                    }
                }
            }
            // Field codes, deleted text, drawings, pictures, symbols and note
            // references are left out.
        }
    }

    std::string prefix_;
    bool honourFields_;
    std::vector<bool> fieldInResult_;  // one per open field: past its separator?
    std::size_t fieldsInCode_ = 0;
};

// The prefix the document element gives the WordprocessingML namespace
// ("w" in every writer seen, but any name is allowed; empty when it is the
// default namespace).
std::string wordPrefix(pugi::xml_node root) {
    for (pugi::xml_attribute a : root.attributes()) {
        const std::string_view name = a.name();
        const std::string_view value = a.value();
        if (std::find(std::begin(kWordNamespaces), std::end(kWordNamespaces), value) == std::end(kWordNamespaces))
            continue;
        if (name == "xmlns") return {};
        if (name.starts_with("xmlns:")) return std::string(name.substr(6));
    }
    return "w";
}

ReadResult readArchive(zip_t* archive, std::size_t maxPartBytes) {
    std::string xml;
    std::string error;
    std::string partName = mainPartName(archive);
    PartRead read = readPart(archive, partName, maxPartBytes, xml, error);
    if (read == PartRead::Missing && partName != kDefaultPart)
        read = readPart(archive, kDefaultPart, maxPartBytes, xml, error);
    if (read == PartRead::Missing) return failure(reasons::notWordDocument("压缩包里没有文档的正文部分"));
    if (read == PartRead::Failed) return failure(error);

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed)
        return failure(reasons::damaged(cat({"正文部分的格式有误，位于第 ", std::to_string(parsed.offset), " 字节"})));
    const pugi::xml_node root = doc.document_element();
    const std::string prefix = wordPrefix(root);
    const std::string bodyName = prefix.empty() ? std::string("body") : prefix + ":body";
    const pugi::xml_node body = root.child(bodyName.c_str());
    if (!body) return failure(reasons::notWordDocument("正文部分里没有文档主体"));

    BodyWalker walker(prefix, true);
    walker.walk(body);
    if (walker.unclosedField()) {
        walker = BodyWalker(prefix, false);
        walker.walk(body);
    }
    if (walker.tooDeep) return failure(reasons::damaged("内容嵌套得太深"));
    ReadResult result;
    result.ok = true;
    if (walker.text != "\r\n") result.text = gbk::fromUtf8(walker.text);
    return result;
}

// Opens the archive that `source` reads (null when it could not be made,
// with `error` saying why) and reads its document; `start`: the file's first
// bytes, to tell a cut-off archive from a file of another kind.
ReadResult readSource(zip_source_t* source, zip_error_t& error, std::string_view start, std::size_t maxPartBytes) {
    if (source != nullptr) {
        Archive archive(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (archive) return readArchive(archive.get(), maxPartBytes);
        zip_source_free(source);
    }
    if (zip_error_code_zip(&error) == ZIP_ER_NOZIP && !startsLikeZip(start))
        return failure(reasons::notWordDocument("文件不是 docx 文档所用的压缩包"));
    return failure(archiveProblem(&error));
}

}  // namespace

ReadResult readDocxBytes(std::string_view bytes, std::size_t maxPartBytes) {
    if (bytes.empty()) return failure(std::string(reasons::kFileEmpty));
    // A password-protected .docx is a compound file holding the encrypted
    // package; a Word 97-2003 document may carry the newer name.
    if (cfb::hasSignature(bytes)) return readDocBytes(bytes);
    zip_error_t error;
    zip_error_init(&error);
    ReadResult result =
        readSource(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), error, bytes, maxPartBytes);
    zip_error_fini(&error);
    return result;
}

ReadResult readDocx(const std::string& path, std::size_t maxPartBytes) {
    // Opened once, as a regular file only: nothing waits on a FIFO, and the
    // archive is read from the very file that was looked at.
    int code = 0;
    const int fd = files::openForReading(path, nullptr, &code);
    if (fd < 0) {
        if (code == ENOENT) return failure(std::string(reasons::kFileMissing));
        if (code == EISDIR) return failure(std::string(reasons::kFolderNotFile));
        if (code == files::kNotRegularFile) return failure(std::string(reasons::kNotRegularFile));
        return failure(reasons::cannotRead(code));
    }
    char head[8] = {};
    ssize_t headSize = 0;
    do headSize = ::pread(fd, head, sizeof head, 0);
    while (headSize < 0 && errno == EINTR);
    const int readError = errno;
    if (headSize <= 0) {
        ::close(fd);
        return failure(headSize == 0 ? std::string(reasons::kFileEmpty) : reasons::cannotRead(readError));
    }
    const std::string_view start(head, static_cast<std::size_t>(headSize));
    if (cfb::hasSignature(start)) {
        ::close(fd);
        return readDoc(path);
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int e = errno;
        ::close(fd);
        return failure(reasons::cannotRead(e));
    }
    zip_error_t error;
    zip_error_init(&error);
    // The source closes the file when it is freed.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (!source) std::fclose(file);
    ReadResult result = readSource(source, error, start, maxPartBytes);
    zip_error_fini(&error);
    return result;
}

}  // namespace penvox::word
