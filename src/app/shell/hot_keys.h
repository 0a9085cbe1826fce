#pragma once
// The six global hot keys (F8, F9, F1, F4, F6, F10) and their single dispatcher.
#include "app/base/form_context.h"
#include "platform/dialogs.h"
#include "platform/global_keys.h"

#include <QObject>

namespace penvox {

class EntryWindows;
class Layout;
class WritingSession;

class HotKeys : public QObject {
    Q_OBJECT
public:
    HotKeys(FormContext context, Dialogs& dialogs, GlobalKeys& globalKeys, WritingSession& writing,
            EntryWindows& entries, Layout& layout);

    // The id each key was registered under; 0 where its registration failed.
    struct Ids {
        int f8 = 0, f9 = 0, f1 = 0, f4 = 0, f6 = 0, f10 = 0;
    };
    const Ids& ids() const { return ids_; }

    // Registers the six keys in their order and keeps their ids.
    void registerAll();
    // A shopping list opens its item window with F6 throughout: the key is
    // taken again, and a registration that fails (the key is already ours)
    // keeps the id from start-up.
    void claimShoppingKey();
    // The hot-key event of `标签1`: runs the action of every key whose id matches.
    void dispatch(int id);

private:
    FormContext context_;
    Dialogs& dialogs_;
    GlobalKeys& globalKeys_;
    WritingSession& writing_;
    EntryWindows& entries_;
    Layout& layout_;
    Ids ids_;
};

}  // namespace penvox
