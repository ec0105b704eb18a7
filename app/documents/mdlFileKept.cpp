/*
 * Walks every document number, skips the ones without an open window, and keeps the text of each
 * document whose close would ask a question in the temporary folder, together with its file or
 * name, code pages, stamp and count of characters shown as "?".
 */
#include "app/documents/mdlFileKept.h"

#include "app/core/mdlLoad.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "platform/editor/Editor.h"
#include "platform/files/KeptTexts.h"

namespace mdlFile {

void KeepUnsavedTexts()
{
    // Numbers run from 1 to the highest handed out; closed documents give no window.
    for (int n = 1; n <= DocumentCount(); ++n) {
        frmContent *window = OpenDocumentWindow(n);
        if (!window)
            continue;
        const platform::editor::Editor &editor = *window->txtContent;
        // An edit typed just now counts as the close would count it.
        window->txtContent->FlushChange();
        const DocumentRecord &record = DocumentRecords[n];
        if (CloseQuestionFor(record, editor.TextLength() > 0) == CloseQuestion::None)
            continue;
        platform::files::KeptDocument kept;
        // A new document is kept under its name, any other under its file's path.
        if (IsNew(record.State))
            kept.name = record.Name;
        else
            kept.file = record.Path;
        kept.fileCode = record.FileCode;
        kept.viewCode = record.ViewCode;
        kept.stamp = record.Stamp;
        // Only the document's own file keeps the characters its open showed as "?".
        if (!kept.isNew() && record.Unshown.Path == record.Path) {
            kept.unshown = record.Unshown.Count;
            kept.unshownViewCode = record.Unshown.ViewCode;
        }
        platform::files::KeepText(mdlLoad::TmpFolder, kept, editor.TextLength(),
                                  [&](const auto &sink) { editor.ReadAnsi(sink); });
    }
}

} // namespace mdlFile
