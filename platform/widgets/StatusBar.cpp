/*
 * Builds a status bar of framed, permanent labels, one per given panel in the given order, and
 * reads or sets their text by 1-based position.
 */
#include "platform/widgets/StatusBar.h"

#include <QLabel>

StatusBar::StatusBar(const QList<Panel> &panels, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    for (const Panel &panel : panels) {
        auto *label = new QLabel(this);
        label->setObjectName(panel.key);
        // A panel shows names and paths as they stand, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setToolTip(panel.toolTip);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(60);
        addPermanentWidget(label, panel.stretch ? 1 : 0);
        panels_.append(label);
    }
}

QString StatusBar::PanelText(int position) const
{
    // Positions count from 1, so with three panels 3 reads panels_[2], while 0 or 4 give an empty
    // string.
    return position >= 1 && position <= panels_.size() ? panels_[position - 1]->text() : QString();
}

void StatusBar::SetPanelText(int position, const QString &text)
{
    if (position >= 1 && position <= panels_.size())
        panels_[position - 1]->setText(text);
}
