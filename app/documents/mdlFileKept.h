#pragma once

// The unsaved texts of the open documents, kept in tmp/ when the program is ended without its questions,
// for the next start to offer back (mdlLoadLeftBackups.h, mdlFileOpen.h).
namespace mdlFile {

// Keeps the text of every open document that its close would ask about, with the document it is (its
// file, or a new document's name, and what a save of it needs to know); the documents stay as they are.
// A text that cannot be kept goes with the program: there is nobody left to ask.
void KeepUnsavedTexts();

} // namespace mdlFile
