#include "app/base/text_blocks.h"

#include "platform/qt_text.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace penvox {

namespace {
// Chunks hold about this many blocks; a snapshot copies one pointer a chunk.
constexpr std::size_t kChunkBlocks = 256;
}  // namespace

std::string TextBlocks::Snapshot::join() const {
    std::string text;
    text.reserve(bytes);
    bool first = true;
    for (const auto& chunk : chunks) {
        for (const Block& block : *chunk) {
            if (!first) text += "\r\n";
            first = false;
            text += *block.bytes;
        }
    }
    return text;
}

TextBlocks::TextBlocks(QTextDocument* document) : QObject(document), document_(document) {
    rebuild();
    connect(document_, &QTextDocument::contentsChange, this, &TextBlocks::contentsChanged);
}

QString TextBlocks::plainText(const QTextBlock& block) {
    QString text = block.text();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0xFDD0:  // the beginning and end of a frame
        case 0xFDD1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator: c = u'\n'; break;
        case QChar::Nbsp: c = u' '; break;
        default: break;
        }
    }
    return text;
}

TextBlocks::Block TextBlocks::blockOf(const QTextBlock& block) const {
    const QString text = plainText(block);
    Block result;
    result.sums = stats::sumsOf(utf16Of(text));
    QString program = text;
    if (program.contains(u'\n')) program.replace(u'\n', QStringLiteral("\r\n"));
    result.bytes = std::make_shared<const std::string>(toGbk(program));
    result.endsWithLineFeed = text.endsWith(u'\n');
    return result;
}

void TextBlocks::rebuild() {
    std::vector<Block> blocks;
    blocks.reserve(static_cast<std::size_t>(document_->blockCount()));
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) blocks.push_back(blockOf(block));
    chunks_.clear();
    chunkBytes_.clear();
    blockCount_ = 0;
    bytes_ = 0;
    sums_ = {};
    replace(0, 0, std::move(blocks));
}

void TextBlocks::contentsChanged(int position, int /*removed*/, int added) {
    emit documentChanged();
    // The blocks from the one holding the change's start to the one holding
    // its end are new; the blocks before and after it are as they were.
    const int last = std::max(0, document_->characterCount() - 1);
    const QTextBlock first = document_->findBlock(std::clamp(position, 0, last));
    const QTextBlock end = document_->findBlock(std::clamp(position + added, 0, last));
    if (!first.isValid() || !end.isValid()) {
        rebuild();
        return;
    }
    const std::size_t newTotal = static_cast<std::size_t>(document_->blockCount());
    const std::size_t firstNumber = static_cast<std::size_t>(first.blockNumber());
    const std::size_t newInRange = static_cast<std::size_t>(end.blockNumber() - first.blockNumber() + 1);
    // The blocks outside the range kept their number of blocks.
    const long long oldInRange =
        static_cast<long long>(newInRange) - (static_cast<long long>(newTotal) - static_cast<long long>(blockCount_));
    if (oldInRange < 1 || firstNumber + static_cast<std::size_t>(oldInRange) > blockCount_) {
        rebuild();
        return;
    }
    std::vector<Block> blocks;
    blocks.reserve(newInRange);
    for (QTextBlock block = first;; block = block.next()) {
        blocks.push_back(blockOf(block));
        if (block == end) break;
    }
    replace(firstNumber, static_cast<std::size_t>(oldInRange), std::move(blocks));
}

std::pair<std::size_t, std::size_t> TextBlocks::locate(std::size_t blockNumber) const {
    std::size_t chunk = 0;
    while (chunk + 1 < chunks_.size() && blockNumber >= chunks_[chunk]->size()) {
        blockNumber -= chunks_[chunk]->size();
        ++chunk;
    }
    return {chunk, blockNumber};
}

void TextBlocks::countIn(const Block& block) {
    sums_ += block.sums;
    bytes_ += block.bytes->size();
}

void TextBlocks::countOut(const Block& block) {
    sums_ -= block.sums;
    bytes_ -= block.bytes->size();
}

bool TextBlocks::replaceInPlace(std::size_t first, std::size_t count, std::vector<Block>& blocks) {
    if (chunks_.empty() || count == 0) return false;
    const auto [chunkIndex, offset] = locate(first);
    std::shared_ptr<const Chunk>& held = chunks_[chunkIndex];
    // Only a chunk no snapshot holds may change: a snapshot is immutable.
    // Snapshots are taken on this thread, so a count of one stays one here.
    if (held.use_count() != 1 || offset + count > held->size()) return false;
    const std::size_t newSize = held->size() - count + blocks.size();
    if (newSize == 0 || newSize > 2 * kChunkBlocks) return false;
    Chunk& chunk = *std::const_pointer_cast<Chunk>(held);
    const auto from = chunk.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto to = from + static_cast<std::ptrdiff_t>(count);
    std::size_t& chunkBytes = chunkBytes_[chunkIndex];
    for (auto it = from; it != to; ++it) {
        countOut(*it);
        chunkBytes -= it->bytes->size();
    }
    for (const Block& b : blocks) {
        countIn(b);
        chunkBytes += b.bytes->size();
    }
    blockCount_ = blockCount_ - count + blocks.size();
    // The usual edit, one paragraph changed, is an assignment.
    if (count == blocks.size()) {
        std::move(blocks.begin(), blocks.end(), from);
        return true;
    }
    const auto at = chunk.erase(from, to);
    chunk.insert(at, std::make_move_iterator(blocks.begin()), std::make_move_iterator(blocks.end()));
    return true;
}

void TextBlocks::replace(std::size_t first, std::size_t count, std::vector<Block> blocks) {
    if (replaceInPlace(first, count, blocks)) return;
    const std::size_t added = blocks.size();
    for (const Block& b : blocks) countIn(b);
    // The chunks from the one holding the first replaced block to the one
    // holding the last are laid out anew around the new blocks.
    std::vector<Block> merged;
    std::size_t fromChunk = 0, toChunk = 0;  // [fromChunk, toChunk) are replaced
    if (!chunks_.empty()) {
        const auto [startChunk, startOffset] = locate(first);
        const auto [endChunk, endOffset] = count > 0 ? locate(first + count - 1) : locate(first);
        fromChunk = startChunk;
        toChunk = endChunk + 1;
        const Chunk& head = *chunks_[startChunk];
        merged.insert(merged.end(), head.begin(), head.begin() + static_cast<std::ptrdiff_t>(startOffset));
        for (std::size_t c = startChunk; c <= endChunk; ++c) {
            const Chunk& chunk = *chunks_[c];
            const std::size_t from = c == startChunk ? startOffset : 0;
            const std::size_t to = c == endChunk ? (count > 0 ? endOffset + 1 : endOffset) : chunk.size();
            for (std::size_t i = from; i < to; ++i) countOut(chunk[i]);
        }
        merged.insert(merged.end(), std::make_move_iterator(blocks.begin()), std::make_move_iterator(blocks.end()));
        const Chunk& tail = *chunks_[endChunk];
        const std::size_t tailFrom = count > 0 ? endOffset + 1 : endOffset;
        merged.insert(merged.end(), tail.begin() + static_cast<std::ptrdiff_t>(tailFrom), tail.end());
    } else {
        merged = std::move(blocks);
    }

    std::vector<std::shared_ptr<const Chunk>> laidOut;
    std::vector<std::size_t> laidOutBytes;
    for (std::size_t i = 0; i < merged.size(); i += kChunkBlocks) {
        const auto begin = merged.begin() + static_cast<std::ptrdiff_t>(i);
        const auto end = merged.begin() + static_cast<std::ptrdiff_t>(std::min(merged.size(), i + kChunkBlocks));
        auto piece = std::make_shared<Chunk>(std::make_move_iterator(begin), std::make_move_iterator(end));
        std::size_t pieceBytes = 0;
        for (const Block& b : *piece) pieceBytes += b.bytes->size();
        laidOut.push_back(std::move(piece));
        laidOutBytes.push_back(pieceBytes);
    }
    const auto at = [](auto& list, std::size_t index) { return list.begin() + static_cast<std::ptrdiff_t>(index); };
    chunks_.erase(at(chunks_, fromChunk), at(chunks_, toChunk));
    chunkBytes_.erase(at(chunkBytes_, fromChunk), at(chunkBytes_, toChunk));
    chunks_.insert(at(chunks_, fromChunk), laidOut.begin(), laidOut.end());
    chunkBytes_.insert(at(chunkBytes_, fromChunk), laidOutBytes.begin(), laidOutBytes.end());
    blockCount_ = blockCount_ - count + added;
}

stats::Sums TextBlocks::wholeSums() const {
    // The blocks' own sums and one line break between each two of them.
    return stats::joinedSums(sums_, static_cast<long long>(blockCount_));
}

stats::Counts TextBlocks::counts() const {
    const stats::Sums whole = wholeSums();
    const Block& lastBlock = chunks_.back()->back();
    const bool empty = blockCount_ == 1 && lastBlock.bytes->empty();
    const bool endsWithLineFeed =
        blockCount_ > 1 ? (lastBlock.bytes->empty() || lastBlock.endsWithLineFeed) : lastBlock.endsWithLineFeed;
    return stats::countsFrom(whole, empty, endsWithLineFeed);
}

long long TextBlocks::milestoneCount() const { return stats::milestoneCountFrom(wholeSums()); }

std::size_t TextBlocks::bytesBefore(int blockNumber) const {
    std::size_t remaining = static_cast<std::size_t>(std::max(blockNumber, 0));
    std::size_t total = 2 * remaining;  // the breaks before it
    for (std::size_t c = 0; c < chunks_.size() && remaining > 0; ++c) {
        if (remaining >= chunks_[c]->size()) {
            total += chunkBytes_[c];
            remaining -= chunks_[c]->size();
            continue;
        }
        for (std::size_t i = 0; i < remaining; ++i) total += (*chunks_[c])[i].bytes->size();
        remaining = 0;
    }
    return total;
}

TextBlocks::Snapshot TextBlocks::snapshot() const { return Snapshot{chunks_, bytes()}; }

}  // namespace penvox
