#pragma once
// A printer that keeps every job and never fails.
#include "platform/printer.h"

#include <QList>

namespace penvox {

class FakePrinter : public virtual Printer {
public:
    QList<QStringList> printedJobs;

    bool printLines(QWidget*, const QStringList& lines) override {
        printedJobs << lines;
        return true;
    }
};

}  // namespace penvox
