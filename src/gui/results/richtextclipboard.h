#pragma once
// The selection of a rich-text box on the clipboard in three forms side by side: Rich Text
// Format (for word processors), HTML and plain text.

class QMimeData;
class QTextEdit;

namespace sq {

// The box's selection as clipboard data; nullptr when nothing is selected.
[[nodiscard]] QMimeData* RichTextMimeData(const QTextEdit* box);

// Replaces the clipboard content with the box's selection; nothing happens without one.
void CopyRichText(const QTextEdit* box);

} // namespace sq
