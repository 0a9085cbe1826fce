#pragma once
// The editor's text kept block by block beside the document, so that typing
// costs the same in a one-page note and in a million-character novel: for
// every text block (a paragraph) its statistics sums and its bytes in the
// program's encoding, updated from the document's change notifications for
// the blocks that changed. The whole text's figures are the sums of the
// blocks'; a snapshot of the whole text is a few pointers, joined into bytes
// only where they are needed (on the backup writer's thread).
#include "core/text/text_stats.h"

#include <QObject>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace penvox {

class TextBlocks : public QObject {
    Q_OBJECT
public:
    struct Block {
        stats::Sums sums;
        std::shared_ptr<const std::string> bytes;  // GBK, a line separator inside as CR LF
        bool endsWithLineFeed = false;
    };
    using Chunk = std::vector<Block>;

    // The whole text at one moment, immutable and cheap to copy.
    struct Snapshot {
        std::vector<std::shared_ptr<const Chunk>> chunks;
        std::size_t bytes = 0;
        // The program's text: the blocks' bytes with CR LF between them.
        std::string join() const;
    };

    explicit TextBlocks(QTextDocument* document);

    // The figures of the whole text, as stats::count gives them for the
    // editor's plain text.
    stats::Counts counts() const;
    long long milestoneCount() const;
    // The length of the program's text in bytes.
    std::size_t bytes() const { return bytes_ + 2 * (blockCount_ - 1); }
    // Bytes of the program's text before the block with this number.
    std::size_t bytesBefore(int blockNumber) const;
    Snapshot snapshot() const;

    // The editor's plain text of one block, as the document's plain text
    // gives it: line and paragraph separators as '\n', no-break spaces as ' '.
    static QString plainText(const QTextBlock& block);

signals:
    // The document changed; the blocks take the change in once this signal
    // returns, so a snapshot taken while it is handled is the text before it.
    void documentChanged();

private:
    void contentsChanged(int position, int removed, int added);
    stats::Sums wholeSums() const;
    void rebuild();
    Block blockOf(const QTextBlock& block) const;
    // The chunk holding a block, and the block's place in it.
    std::pair<std::size_t, std::size_t> locate(std::size_t blockNumber) const;
    // Replaces `count` blocks from block number `first` with `blocks`.
    void replace(std::size_t first, std::size_t count, std::vector<Block> blocks);
    // The same within one chunk no snapshot holds, changed where it is;
    // false (and nothing changed) where that cannot be done.
    bool replaceInPlace(std::size_t first, std::size_t count, std::vector<Block>& blocks);
    // A block counted into, or out of, the whole text's sums and bytes.
    void countIn(const Block& block);
    void countOut(const Block& block);

    QTextDocument* document_;
    std::vector<std::shared_ptr<const Chunk>> chunks_;
    std::vector<std::size_t> chunkBytes_;  // each chunk's bytes, without breaks
    std::size_t blockCount_ = 0;
    std::size_t bytes_ = 0;  // every block's bytes, without the breaks
    stats::Sums sums_;       // every block's sums, without the breaks
};

}  // namespace penvox
