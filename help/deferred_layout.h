#pragma once

#include <QSizeF>
#include <QTextDocument>
#include <QTextEdit>

// A hidden window's text is laid out only when the window is shown: laying out the manual costs
// more than reading it, and only a shown window needs the layout. A document whose page size is
// null is not laid out (QTextDocumentLayout waits for a size).
inline void hold_layout(QTextDocument *doc)
{
    doc->setPageSize(QSizeF(0, 0));
}

inline void release_layout(QTextEdit *edit)
{
    // Setting the wrap width, even to the same value, makes the editor size the document to
    // its viewport and lay it out.
    if (edit->document()->pageSize().isNull())
        edit->setLineWrapColumnOrWidth(edit->lineWrapColumnOrWidth());
}
