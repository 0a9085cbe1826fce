// Files handed over on the command line (a file manager's "Open with"):
// what is taken from the arguments, and the first file opening as a drop on
// the idle window while each further one goes to a program of its own.
#include "writing/document_fixture.h"

#include "app/shell/command_line.h"

#include <QCoreApplication>

namespace penvox::testing {
namespace {

TEST(CommandLineTest, ArgumentsGiveFilesVersionOrAnUnknownOption) {
    const QString here = QStringLiteral("/home/作者/稿件");
    const struct {
        QStringList arguments;
        bool version;
        QStringList files;
        QString unknown;
    } cases[] = {
        {{}, false, {}, {}},
        {{QStringLiteral("第一章.txt")}, false, {here + QStringLiteral("/第一章.txt")}, {}},
        {{QStringLiteral("/tmp/a.pxt"), QStringLiteral("../b.docx")},
         false,
         {QStringLiteral("/tmp/a.pxt"), QStringLiteral("/home/作者/b.docx")},
         {}},
        {{QStringLiteral("--version")}, true, {}, {}},
        {{QStringLiteral("--help"), QStringLiteral("-x")}, false, {}, QStringLiteral("--help")},
        // After "--" a name that starts with a dash is a file.
        {{QStringLiteral("--"), QStringLiteral("-草稿.txt"), QStringLiteral("--version")},
         false,
         {here + QStringLiteral("/-草稿.txt"), here + QStringLiteral("/--version")},
         {}},
        {{QStringLiteral("-")}, false, {here + QStringLiteral("/-")}, {}},
    };
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments, here);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(line.version, c.version) << what;
        EXPECT_EQ(line.files, c.files) << what;
        EXPECT_EQ(line.unknownOption, c.unknown) << what;
    }
}

TEST_F(DocumentsTest, TheFirstFileOpensHereAndEachFurtherOneInAProgramOfItsOwn) {
    writeFile(at(QStringLiteral("第一章.txt")), gbk(QStringLiteral("风起了。")));
    openFromCommandLine(
        {at(QStringLiteral("第一章.txt")), at(QStringLiteral("第二章.txt")), at(QStringLiteral("录音.wav"))},
        window->features().opening, platform);
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(title(), QStringLiteral("第一章"));
    EXPECT_EQ(editorText(), QStringLiteral("风起了。"));
    ASSERT_EQ(platform.startedPrograms.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(platform.startedPrograms[i].first, QCoreApplication::applicationFilePath());
        EXPECT_EQ(platform.startedPrograms[i].second.back(),
                  at(i == 0 ? QStringLiteral("第二章.txt") : QStringLiteral("录音.wav")));
    }
}

TEST_F(DocumentsTest, AFileThatCannotBeOpenedFromTheCommandLineSaysWhy) {
    const QString missing = at(QStringLiteral("不存在.txt"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("无法打开文件：") + QDir::toNativeSeparators(missing));
    openFromCommandLine({missing}, window->features().opening, platform);
    EXPECT_FALSE(window->state().writing);
    EXPECT_TRUE(platform.startedPrograms.isEmpty());
}

}  // namespace
}  // namespace penvox::testing
