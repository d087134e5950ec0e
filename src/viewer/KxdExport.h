#pragma once

#include <QString>

#include <cstdio>

class QIODevice;
class TKalmorViewPacientData;

// Writes the loaded model as one JSON document: the folder, the files read and the partners in file order
// with their patients and records, each field as the reader decoded it. A daily record's text is given as
// it is, or for a rich-text document as the text of its text items.
void WriteKxdJson(const TKalmorViewPacientData& data, QIODevice& out);

// Reads every exchange file of folder and writes the JSON document to out. On an error nothing is written
// to out; the Czech message goes to err and the result is not 0.
int ExportKxdFolder(const QString& folder, std::FILE* out, std::FILE* err);
