// The big-text view's form of program text and the conversions between the two. The editor
// holds its text as UTF-8 with LF line breaks (and row breaks of its own, see row_breaks.h);
// the program's text is GBK with CR LF. Texts of tens of megabytes cross in a few large
// pieces, so that neither side ever exists whole in a third form (UTF-16) on the way.
#pragma once

#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// An eighth of the text, at least a megabyte. Not more pieces: each piece the editor takes
// costs it time in proportion to the text it already holds, so a fixed number of pieces
// keeps the whole linear.
inline constexpr std::size_t kTextPieces = 8;
inline constexpr std::size_t kSmallestTextPiece = std::size_t{1} << 20;

enum class PieceEncoding { ProgramText, Utf8 };

// The end of the piece of `text` that starts at `from`: just after a line break (LF never
// ends a GBK or UTF-8 sequence early, and a CR LF pair stays in one piece), or, in a long
// line, before a byte that starts a character.
std::size_t pieceEnd(std::string_view text, std::size_t from, PieceEncoding encoding);

// The bytes `text` takes in UTF-8.
std::size_t utf8Length(QStringView text);

// Program text in the editor's form (UTF-8, LF), made on any thread: appended to `utf8`
// straight from the bytes (runs of ASCII copied as they are, each run of other characters
// decoded in a small buffer). A text converted in pieces that end on character boundaries
// and never between CR and LF is the same as converted whole.
void appendScreenTextOf(std::string_view gbk, std::string& utf8);

// Program text (GBK, CR LF) from the editor's UTF-8 with LF line breaks and row breaks
// (which are left out), appended to `gbk`, or decoded from that GBK into UTF-16 and appended
// to `wide`; a text converted in slices that end on character boundaries is the same as
// converted whole.
std::string programTextOf(std::string_view utf8);
void appendProgramTextOf(std::string_view utf8, std::string& gbk);
void appendProgramTextOf(std::string_view utf8, std::u16string& wide);

} // namespace platform
