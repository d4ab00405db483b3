#pragma once
#include <QByteArray>
#include <QTextDocument>

namespace lattiko {

// Reads the rich-text files the help viewer shows into a document: groups,
// control words and symbols, paragraphs, line breaks, tabs, bold, italic,
// underline, font size, the colour table, \'hh and \u escapes. Ignorable
// destinations and unknown words are skipped. Never recurses, never reads
// past the end. False (and an empty document) when the data is not RTF.
bool ReadRtf(const QByteArray& rtf, QTextDocument& document);

}  // namespace lattiko
