#pragma once
// Selection translation, opened from "划词翻译".
#include "app/base/form_context.h"
#include "platform/network.h"

#include <QObject>

namespace penvox {

class CaretInsertions;
class TranslationWindow;

class Translation : public QObject {
    Q_OBJECT
public:
    Translation(FormContext context, Network& network, CaretInsertions& insertions);
    TranslationWindow* open();

private:
    FormContext context_;
    Network& network_;
    CaretInsertions& insertions_;
};

}  // namespace penvox
