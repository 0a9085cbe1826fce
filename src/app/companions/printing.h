#pragma once
// "打印文本": the editor's whole text on a printer the user chooses, laid
// out at its line breaks.
#include "app/base/feature_context.h"

#include <QObject>

namespace penvox {

class Printing : public QObject {
    Q_OBJECT
public:
    explicit Printing(FeatureContext context);
    void print();

private:
    FeatureContext context_;
};

}  // namespace penvox
