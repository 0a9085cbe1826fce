#pragma once
// Printing lines of text.
#include <QStringList>

class QWidget;

namespace penvox {

class Printer {
public:
    virtual ~Printer() = default;

    // Prints lines of text (asking for the printer); false when cancelled or failed.
    virtual bool printLines(QWidget* parent, const QStringList& lines) = 0;
};

}  // namespace penvox
