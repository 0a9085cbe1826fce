#pragma once
// The status bar: a row of text panes addressed by index from 0
// (0 the character count, 1 the writing clock and results, 2 the tips, 3
// today's writing against the daily goal).
#include <QList>
#include <QWidget>

namespace penvox {

class StatusPane;

class PaneStatusBar : public QWidget {
    Q_OBJECT
public:
    PaneStatusBar(const QString& objectName, int paneCount, QWidget* parent);

    int paneCount() const { return static_cast<int>(panes_.size()); }
    QString paneText(int index) const;
    void setPaneText(int index, const QString& text);
    // The pane shows `words` followed by `count` in decimal.
    void setPaneCount(int index, const QString& words, long long count);
    int paneWidth(int index) const;
    void setPaneWidth(int index, int width);

signals:
    // A left click on a pane of the bar.
    void paneClicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangePanes();
    QList<StatusPane*> panes_;
    QList<int> widths_;
};

}  // namespace penvox
