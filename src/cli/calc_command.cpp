// penvox-cli calc: the editor's expression calculation from a shell.
#include "cli/commands.h"
#include "cli/output.h"
#include "core/text/arithmetic.h"
#include "core/text/gbk_codec.h"

#include <string>

namespace penvox::cli {

// The editor's expression calculation: one final "=" is dropped, the rest is
// evaluated as arithmetic, and the result is written as the editor receives
// it. A failed calculation writes an empty line, as the editor shows an empty
// result, says so on standard error and exits with 1.
int runCalc(const Arguments& args) {
    std::string expression = gbk::fromUtf8(args.positional[0]);
    if (!expression.empty() && expression.back() == '=') expression.pop_back();
    const std::string result = arithmetic::calculate(expression);
    std::string line = result;
    line += '\n';
    if (!writeOut(line, "the result")) return kFailure;
    if (result.empty()) {
        complain("calc: not an arithmetic expression");
        return kFailure;
    }
    return 0;
}

}  // namespace penvox::cli
