#pragma once
// Selection translation, opened from "划词翻译".
#include "app/base/feature_context.h"

#include <QObject>

namespace penvox {

class CaretInsertions;
class TranslationWindow;

class Translation : public QObject {
    Q_OBJECT
public:
    Translation(FeatureContext context, CaretInsertions& insertions);
    TranslationWindow* open();

private:
    FeatureContext context_;
    CaretInsertions& insertions_;
};

}  // namespace penvox
