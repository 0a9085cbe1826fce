#pragma once
// 一键排版 (编辑 menu, Ctrl+Shift+L), while writing: the text set as Chinese
// web-novel sites expect it, in one step that Ctrl+Z takes back, the caret
// kept on its paragraph. The rules are the core's (core/text/typesetting).
#include "app/base/form_context.h"

#include <QObject>

namespace penvox {

class Typesetter : public QObject {
    Q_OBJECT
public:
    explicit Typesetter(FormContext context);

    void typesetCommand();

private:
    FormContext context_;
};

}  // namespace penvox
