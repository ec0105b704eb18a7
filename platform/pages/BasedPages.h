#pragma once

#include <QString>
#include <QUrl>

// Local pages in the panes, served under addresses of the program's own scheme. A page's address stands in
// the folder that its relative links resolve in, its own or another, so the engine resolves them there for
// a page of any size (it takes another base only with content handed over whole, up to 2 MB). Every other
// address of the scheme shows the local page of that path. A page shown again at the same address paints
// at once, where the engine is slow to paint a "file:" address loaded again.
//
// What a page reads is held to what a browser lets a local page read. Each local page is an origin of its
// own; what its tags load (pictures, style sheets, scripts, fonts, media) comes from the file itself
// ("file:"), of another origin than the page, so that the engine shows it but keeps its content from the
// page's scripts; the page's frames are pages of their own. A script's own requests of local files
// (XMLHttpRequest, fetch, event streams, prefetches, pings) are refused whatever their address.
namespace platform::pages {

// Makes the scheme known to the engine, serves it and holds the engine's pages to the rules above; done
// once, before the engine starts.
void PrepareBasedPages();

// The address under which `file` shows with its links resolving in `folder` (ending in "/").
QUrl BasedAddress(const QString &file, const QString &folder);
// Stops serving `file` at `address`.
void ForgetBasedAddress(const QUrl &address, const QString &file);

// The "file:" address of what a scheme address shows: the page's own file, or the file of that path.
QUrl LocalAddress(const QUrl &address);
// The scheme's address that shows the local page `local` (a "file:" address) from its own folder.
QUrl PageAddress(const QUrl &local);

// Whether `address` names a local file, by either scheme.
bool IsLocalAddress(const QUrl &address);

} // namespace platform::pages
