#pragma once

#include "platform/files/KeptTexts.h"
#include "platform/files/LeftBackups.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTreeWidget;

// The start's one window over what the program left in tmp/ for the user: the old content that in-place
// saves, killed part way, kept of their files, and the unsaved text of documents that the program kept when
// it was ended without its questions. Each file with its backup, and each document with its text, is a line
// of its own list, checked to have it back: the old content put back into the file, the text opened as its
// document. Nothing is checked at first, and until something is, Enter and Esc keep everything; once a
// line is checked, Enter brings back what is checked. A backup whose file is unknown is listed, but cannot
// be checked. A list with no lines is not shown.
class frmLeftBackups : public QDialog {
    Q_OBJECT

public:
    // What the user chose to have back.
    struct Choice {
        QList<platform::files::LeftBackup> backups;
        QList<platform::files::KeptText> texts;
    };

    // `folder` is where the backups and texts are, as the window names it.
    frmLeftBackups(const QList<platform::files::LeftBackup> &left, const QList<platform::files::KeptText> &texts,
                   const QString &folder);

    // Shows the window modal; what is checked, nothing when the user keeps it all.
    Choice ShowChoice();

    QLabel *lblReport = nullptr;
    QTreeWidget *lstBackups = nullptr;
    QLabel *lblUnknown = nullptr;
    QLabel *lblTexts = nullptr;
    QTreeWidget *lstTexts = nullptr;
    QPushButton *cmmPutBack = nullptr;
    QPushButton *cmmKeep = nullptr;

private:
    void SetContainers(const QString &folder);
    void FillList();
    void FillTexts();
    // The buttons follow the checks: bringing back is offered, and is the default, once a line is checked.
    void RefreshButtons();
    Choice Checked() const;

    QList<platform::files::LeftBackup> left_;
    QList<platform::files::KeptText> texts_;
};
