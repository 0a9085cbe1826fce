#pragma once
// The page the text is set on (版式), as the writer chooses it: the editor's
// font family, the line height, the space after paragraphs and the width of
// the text column, each applied the moment it is chosen. Large-font mode
// still sets the size; the family chosen here stays with either size.
#include "app/base/form_context.h"

#include <QObject>

namespace penvox {

class PageLook : public QObject {
    Q_OBJECT
public:
    explicit PageLook(FormContext context);

private:
    void applyFont();
    void applyPage();

    FormContext context_;
};

}  // namespace penvox
