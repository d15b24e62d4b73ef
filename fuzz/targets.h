// The fuzz targets' bodies. Each takes one input; it returns normally for
// every input that the code handles (a result or a clear error) and aborts
// with a report otherwise. libFuzzer calls them from fuzz/*_fuzzer.cpp; the
// unit tests replay the inputs kept in tests/fixtures/fuzz/<target>/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lpj::fuzz {

// A project file. The first byte picks the options:
//   bits 0-1  the dictionary's character set (0 UTF-16, 1 code page, 2 and 3 UTF-8)
//   bit 2     context-sensitive table
//   bit 3     pre-process memo rows
//   bit 4     resource-string ids from a DRC file
//   bits 5-7  0: the bytes as they are; 1 to 7: an XML declaration naming
//             one of seven encodings is put in front of them
// The rest is the project. A conversion that succeeds must give a dictionary
// that the reader accepts, and each finding of the checks a position.
void FuzzProject(const uint8_t* data, size_t size);

// A project file, with the options byte of FuzzProject, converted by the
// engine (Convert) and by the document-based reference (ReferenceConvert),
// each without the checks, with all of them, and with a selection of them
// (picked by the input's bytes) and broken translations dropped: both must
// give the same dictionary
// bytes, result, findings with positions, error and logged events.
void FuzzDifferential(const uint8_t* data, size_t size);

// A DRC file: every definition read must be found again by its unit and name.
void FuzzDrc(const uint8_t* data, size_t size);

// A dictionary file: read, and when it reads, printed as text and as JSON.
void FuzzDictionary(const uint8_t* data, size_t size);

// Two dictionary files compared (qdxdump --diff). The first byte picks the
// native code page (bit 0: 932, else 1252), the next two give the length of
// the old dictionary (little-endian, cut to what follows); the rest is the
// new one. Each difference is one line of text; a dictionary has none from
// itself; the other way round, what was removed was added.
void FuzzDiff(const uint8_t* data, size_t size);

// The tokenizers and the escape decoder. The first byte picks the operation
// and its options, the second the separator; the rest is the text (read as
// UTF-16 units, two bytes each, for the wide forms).
void FuzzText(const uint8_t* data, size_t size);

// The translation checks. The first byte is the separator; the rest splits
// at its first two occurrences into the native text, the translation and
// the language code (missing parts are empty). A text checked against
// itself gives no finding; swapping the two texts changes no finding other
// than punctuation (where the language excuses the translation alone).
void FuzzCheck(const uint8_t* data, size_t size);

// A JSON text, read whole, read keeping only its "findings" member with
// their items streamed one by one, and read as a baseline: the ways agree
// on the items and on whether the text is JSON, and every error is clear.
void FuzzJson(const uint8_t* data, size_t size);

}  // namespace lpj::fuzz
