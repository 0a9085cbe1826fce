#include "cli/commands.h"

#include <string>
#include <vector>

namespace penvox::cli {

namespace {

const std::vector<Command>& table() {
    static const std::vector<Command> kCommands = {
        {{"decrypt", {{"password", "p"}, {"encoding", ""}}},
         "decrypt FILE.pxt [--password P] [--encoding gbk|utf-8]",
         "write the text of an encrypted document to standard output",
         runDecrypt},
        {{"encrypt", {{"password", "p"}, {"output", "o"}}},
         "encrypt FILE [--password P] -o OUT.pxt",
         "encrypt a text file (GBK, UTF-8 or UTF-16) into an encrypted document",
         runEncrypt},
        {{"count", {{"password", "p"}}, 1, true},
         "count FILE... [--password P]",
         "print the character counts of documents (text, .pxt, .doc, .docx), as the\n"
         "      statistics window shows them",
         runCount},
        {{"relay",
          {{"v1", "", true}, {"v2", "", true}, {"timeout", "t"}, {"password", "p"}, {"encoding", ""}},
          1,
          true,
          "the action (send or receive)"},
         "relay send [--v1|--v2] [--timeout S] [FILE [--password P]]\n"
         "  penvox-cli relay receive [--v1|--v2] [--encoding gbk|utf-8]",
         "hand a text to a running Penvox through the P穿越 relay file, or take one it sent;\n"
         "      send reads FILE (or standard input), receive prints the text",
         runRelay},
        {{"convert", {{"to", ""}, {"password", "p"}, {"encoding", ""}}},
         "convert --to traditional|simplified FILE [--password P] [--encoding gbk|utf-8]",
         "convert a document between simplified and traditional characters, character for\n"
         "      character as the editor's 简体繁体转换 does, and print it",
         runConvert},
        {{"calc", {}, 1, false, "the expression"},
         "calc [--] EXPR",
         "evaluate an arithmetic expression as the editor's calculation does (a final \"=\" is\n"
         "      dropped); put \"--\" before an expression that starts with \"-\"",
         runCalc},
        {{"typeset", {{"blank-lines", ""}, {"password", "p"}}},
         "typeset [--blank-lines 0|1] FILE [--password P]",
         "typeset a chapter as the editor's 一键排版 does (two ideographic spaces before each\n"
         "      paragraph, one empty line or none between paragraphs, full-width punctuation in\n"
         "      Chinese text, curly quotes) and print it, a text file in its own encoding and\n"
         "      line ends",
         runTypeset},
    };
    return kCommands;
}

}  // namespace

std::span<const Command> commands() { return table(); }

void printUsage(std::FILE* to) {
    std::string text = "Usage:\n";
    for (const Command& c : commands()) {
        text += "  penvox-cli ";
        text += c.synopsis;
        text += "\n      ";
        text += c.summary;
        text += '\n';
    }
    text +=
        "  penvox-cli --help\n"
        "\n"
        "Without --password the document's password is empty. The password is taken\n"
        "as typed in the terminal (UTF-8). decrypt, convert and relay receive write\n"
        "the text in the program's encoding (GBK, with GB18030 for characters beyond\n"
        "it, CR LF line ends); with --encoding utf-8 they write it as UTF-8 with LF\n"
        "line ends, as a new text saved in UTF-8 is written, for a UTF-8 terminal.\n"
        "\n"
        "count reads each file as the desktop program opens it (a .doc or .docx\n"
        "through the Word readers, a .pxt decrypted under --password, anything\n"
        "else as a text file) and prints its\n"
        "figures in UTF-8; with several files, each under its name and then their\n"
        "sum under \"合计\". A file that cannot be read is reported and the others\n"
        "are still counted.\n"
        "\n"
        "Files (and standard input) larger than 512 MiB are refused, and so is anything\n"
        "that is not a regular file (a named pipe, a device, a folder). encrypt and relay\n"
        "send refuse a text file that would not come back unchanged (a zero byte, bytes\n"
        "not valid in its encoding, mixed line ends), saying why, as the program does.\n"
        "A file is never written over in place: where its folder takes no new file,\n"
        "encrypt refuses.\n"
        "\n"
        "Exit status: 0 on success; 1 when a file cannot be read or written, standard\n"
        "output cannot be written, an expression cannot be evaluated, or a relay finds\n"
        "no receiver or no text; 2 when the command line cannot be understood.\n";
    std::fwrite(text.data(), 1, text.size(), to);
}

}  // namespace penvox::cli
