#pragma once
// Find and replace: opens the find window (kept for the whole run once made)
// and the replace window, and keeps what both remember.
#include "app/editor/search_memory.h"
#include "app/base/feature_context.h"

#include <QObject>

namespace penvox {

class CaretInsertions;

class FindReplace : public QObject {
    Q_OBJECT
public:
    FindReplace(FeatureContext context, CaretInsertions& insertions);

    void openFind();
    void openReplace();
    SearchMemory& memory() { return memory_; }

private:
    FeatureContext context_;
    CaretInsertions& insertions_;
    SearchMemory memory_;
};

}  // namespace penvox
