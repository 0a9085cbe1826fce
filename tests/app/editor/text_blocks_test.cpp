// The text kept block by block beside the editor's document must always be
// what a full recount of the plain text gives: long random sequences of
// edits (typing, deleting across blocks, pasting, undo and redo, grouped
// edits, replacing everything, loading a document) are replayed on a real
// editor and the figures, the program's bytes and the byte offsets of the
// selection are compared with the full recount after every step.
#include "app/base/editor_adapter.h"
#include "core/text/gbk_codec.h"
#include "core/text/text_stats.h"
#include "platform/qt_text.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>
#include <random>

namespace penvox::testing {
namespace {

// What a writer, a paste or a careless program can put into the editor.
const char16_t* const kPieces[] = {
    u"字",
    u"，",
    u"。",
    u"a",
    u"Z",
    u"7",
    u" ",
    u"\t",
    u"\n",
    u"\n\n",
    u"\u2028",
    u"\u00A0",
    u"\u2029",
    u"\U00020000",  // beyond GBK: a four-byte sequence
    u"\xD83D",      // a lone high surrogate
    u"\xDC00",      // a lone low surrogate
    u"\u212A",      // folds onto an ASCII letter
    u"\u00E9",
    u"€",
    u"（",
    u"ｱ",
    u"第一章 雪夜\n",
    u"Chapter 3: 雪落无声。\n",
    u"“我们明天再走吧。”",
};

QString randomText(std::mt19937& random, int pieces) {
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    QString text;
    for (int i = 0; i < pieces; ++i) text += QString::fromUtf16(kPieces[pick(random)]);
    return text;
}

class TextBlocksTest : public ::testing::Test {
protected:
    QPlainTextEdit editor;
    EditorAdapter adapter{&editor};

    // The figures, bytes and offsets from the kept blocks against a full
    // recount of the editor's plain text.
    void expectSameAsFullRecount(const std::string& step) {
        const QString plain = editor.toPlainText();
        const std::u16string_view text = utf16Of(plain);
        ASSERT_EQ(adapter.counts(), stats::count(text)) << step;
        ASSERT_EQ(adapter.milestoneCount(), stats::milestoneCount(text)) << step;
        const std::string program = toGbk(EditorAdapter::toProgramBreaks(plain));
        ASSERT_EQ(adapter.blocks().bytes(), program.size()) << step;
        ASSERT_EQ(adapter.snapshot().join(), program) << step;
        const QTextCursor cursor = editor.textCursor();
        ASSERT_EQ(adapter.selectionStart(),
                  gbk::editorByteOffset(text, static_cast<std::size_t>(cursor.selectionStart())))
            << step;
        ASSERT_EQ(adapter.selectionLength(),
                  gbk::editorByteOffset(text, static_cast<std::size_t>(cursor.selectionEnd())) -
                      gbk::editorByteOffset(text, static_cast<std::size_t>(cursor.selectionStart())))
            << step;
    }
};

TEST_F(TextBlocksTest, AnEmptyEditorAndSimpleTexts) {
    expectSameAsFullRecount("empty");
    for (const char16_t* text : {u"abc", u"\n", u"a\nb", u"a\n", u"\u2028", u"x\u2028", u"\n\n\n", u"你好，world!\n"}) {
        editor.setPlainText(QString::fromUtf16(text));
        expectSameAsFullRecount(QString::fromUtf16(text).toStdString());
    }
}

TEST_F(TextBlocksTest, RandomEditsAlwaysMatchTheFullRecount) {
    std::mt19937 random(20261211);
    // Enough blocks that edits cross the chunks the blocks are kept in.
    editor.setPlainText(randomText(random, 2000));
    expectSameAsFullRecount("loaded");
    QTextDocument* document = editor.document();
    const auto position = [&] {
        return std::uniform_int_distribution<int>(0, std::max(0, document->characterCount() - 1))(random);
    };
    // Now and then a snapshot (as the backup writer holds one) is kept over
    // the next edit: the blocks are changed where they are only when no
    // snapshot holds them, so the kept one must still give its own text.
    std::optional<TextBlocks::Snapshot> kept;
    std::string keptText;
    for (int step = 0; step < 1500; ++step) {
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
            kept = adapter.snapshot();
            keptText = kept->join();
        } else {
            kept.reset();
        }
        const int action = std::uniform_int_distribution<int>(0, 99)(random);
        QTextCursor cursor(document);
        std::string what;
        if (action < 40) {  // typing at a random place
            cursor.setPosition(position());
            cursor.insertText(randomText(random, 1));
            what = "type";
        } else if (action < 55) {  // deleting a run, often across blocks
            cursor.setPosition(position());
            cursor.setPosition(position(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            what = "delete";
        } else if (action < 65) {  // pasting over a selection
            cursor.setPosition(position());
            cursor.setPosition(position(), QTextCursor::KeepAnchor);
            cursor.insertText(randomText(random, 30));
            what = "paste";
        } else if (action < 75) {
            editor.undo();
            what = "undo";
        } else if (action < 80) {
            editor.redo();
            what = "redo";
        } else if (action < 85) {  // several edits as one step
            cursor.beginEditBlock();
            for (int i = 0; i < 4; ++i) {
                cursor.setPosition(position());
                cursor.insertText(randomText(random, 3));
                cursor.setPosition(position());
                cursor.deletePreviousChar();
            }
            cursor.endEditBlock();
            what = "grouped";
        } else if (action < 88) {  // replace all, through a cursor (one undo step)
            cursor.select(QTextCursor::Document);
            cursor.insertText(randomText(random, 400));
            what = "replace all";
        } else if (action < 90) {
            editor.setPlainText(randomText(random, 1500));  // a document loaded
            what = "load";
        } else if (action < 91) {
            editor.clear();
            what = "clear";
        } else {  // the writer moves the caret or selects
            QTextCursor selection = editor.textCursor();
            selection.setPosition(position());
            selection.setPosition(position(), QTextCursor::KeepAnchor);
            editor.setTextCursor(selection);
            what = "select";
        }
        expectSameAsFullRecount("step " + std::to_string(step) + " (" + what + ")");
        if (HasFatalFailure()) return;
        if (kept) {
            ASSERT_EQ(kept->join(), keptText) << "step " << step << " (" << what << "), kept snapshot";
        }
    }
}

TEST_F(TextBlocksTest, TypingIntoALongTextTouchesOnlyItsBlock) {
    QString text;
    for (int i = 0; i < 3000; ++i) text += QStringLiteral("第%1段，夜色渐深。\n").arg(i);
    editor.setPlainText(text);
    const TextBlocks::Snapshot before = adapter.snapshot();
    QTextCursor cursor(editor.document()->findBlockByNumber(1500));
    cursor.insertText(QStringLiteral("雪"));
    const TextBlocks::Snapshot after = adapter.snapshot();
    // Every chunk but the one holding the typed-in block is shared with the
    // earlier snapshot, which still holds the earlier text.
    ASSERT_EQ(before.chunks.size(), after.chunks.size());
    int different = 0;
    for (std::size_t i = 0; i < after.chunks.size(); ++i) different += before.chunks[i] != after.chunks[i];
    EXPECT_EQ(different, 1);
    EXPECT_EQ(before.join(), toGbk(EditorAdapter::toProgramBreaks(text)));
    expectSameAsFullRecount("typed");
}

}  // namespace
}  // namespace penvox::testing
