#include "RvfDocument.h"

#include "platform/CodePage.h"

#include <QByteArrayView>

#include <climits>
#include <optional>

namespace rvf {
namespace {

// Item classes of the records that are not text.
constexpr int BreakType = -1;
constexpr int PictureType = -3;
constexpr int VersionType = -8;
constexpr int HotPictureType = -10;
constexpr int TabType = -12;
constexpr int DefaultStyle = INT_MAX; // "the paragraph's default" text style

// Item options.
constexpr int LineBreakOption = 4;
constexpr int UnicodeOption = 8;

// How a record's data is stored.
constexpr int BinaryData = 2;
constexpr int UnicodeHexData = 3;

// A cursor over the document bytes that never leaves them.
class Cursor {
public:
    explicit Cursor(QByteArrayView bytes) : data_(bytes.data()), size_(bytes.size()) {}

    // True when only line ends and zero bytes are left.
    bool Exhausted() const {
        for (qsizetype i = pos_; i < size_; ++i)
            if (data_[i] != '\r' && data_[i] != '\n' && data_[i] != 0)
                return false;
        return true;
    }

    // A line ended by CR LF, CR, LF, a zero byte or the end of the data.
    std::optional<QByteArrayView> Line() {
        if (pos_ >= size_)
            return std::nullopt;
        qsizetype end = pos_;
        while (end < size_ && data_[end] != '\r' && data_[end] != '\n' && data_[end] != 0)
            ++end;
        const QByteArrayView line(data_ + pos_, end - pos_);
        pos_ = end;
        if (pos_ < size_) {
            const bool crlf = data_[pos_] == '\r' && pos_ + 1 < size_ && data_[pos_ + 1] == '\n';
            pos_ += crlf ? 2 : 1;
        }
        return line;
    }

    // A line of raw UTF-16LE text ended by U+2029; the last line of a record may end with the data.
    std::optional<QByteArrayView> UnicodeLine(bool last) {
        for (qsizetype at = pos_; at + 1 < size_; at += 2) {
            if (data_[at] == 0x29 && data_[at + 1] == 0x20) {
                const QByteArrayView line(data_ + pos_, at - pos_);
                pos_ = at + 2;
                return line;
            }
        }
        if (!last || pos_ >= size_)
            return std::nullopt;
        const QByteArrayView line(data_ + pos_, size_ - pos_);
        pos_ = size_;
        return line;
    }

    // Binary data: a 4-byte little-endian length and that many bytes.
    std::optional<QByteArrayView> Binary() {
        if (size_ - pos_ < 4)
            return std::nullopt;
        const auto* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
        const quint32 length = p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
        if (length > quint64(size_ - pos_ - 4))
            return std::nullopt;
        const QByteArrayView bytes(data_ + pos_ + 4, length);
        pos_ += 4 + length;
        return bytes;
    }

private:
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

// Splits a header line at blanks; a token in double quotes may hold blanks, and "" in it is one quote.
std::optional<QList<QByteArray>> Tokens(QByteArrayView line) {
    QList<QByteArray> tokens;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        QByteArray token;
        if (line[i] == '"') {
            for (++i;; ++i) {
                if (i >= line.size())
                    return std::nullopt; // unterminated quote
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        token += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                token += line[i];
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                token += line[i++];
        }
        tokens.append(token);
    }
    return tokens;
}

std::optional<int> Number(const QList<QByteArray>& tokens, qsizetype index) {
    if (index >= tokens.size())
        return std::nullopt;
    bool ok = false;
    const int value = tokens[index].toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

struct Header {
    int type = 0;
    int lineCount = 0;
    int paraNo = -1;
    int options = 0;
    int readType = 0;
};

class Parser {
public:
    explicit Parser(QByteArrayView bytes) : in_(bytes) {}

    Document Run() {
        while (!in_.Exhausted()) {
            if (!Record()) {
                document_.complete = false;
                break;
            }
        }
        return document_;
    }

private:
    // Reads one record; false when it is damaged or runs past the end.
    bool Record() {
        const auto line = in_.Line();
        if (!line)
            return false;
        const auto tokens = Tokens(*line);
        if (!tokens || tokens->isEmpty())
            return false;
        const auto type = Number(*tokens, 0);
        if (!type)
            return false;
        if (*type == VersionType)
            return Version(*tokens);

        Header header;
        header.type = *type;
        qsizetype next = 1;
        const auto lineCount = Number(*tokens, next++);
        const auto paraNo = Number(*tokens, next++);
        const auto options = hasOptions_ ? Number(*tokens, next++) : std::optional<int>(0);
        const auto readType = Number(*tokens, next++);
        if (!lineCount || !paraNo || !options || !readType || *lineCount < 0)
            return false;
        header.lineCount = *lineCount;
        header.paraNo = *paraNo;
        header.options = *options;
        header.readType = *readType;

        QList<QByteArrayView> lines;
        if (!DataLines(header, lines))
            return false;
        AddItems(header, lines);
        return true;
    }

    bool Version(const QList<QByteArray>& tokens) {
        const int major = Number(tokens, 1).value_or(1);
        const int minor = Number(tokens, 2).value_or(0);
        hasOptions_ = major > 1 || (major == 1 && minor >= 2);
        utf8Names_ = Number(tokens, 3).value_or(0) >= 1;
        return true;
    }

    bool DataLines(const Header& header, QList<QByteArrayView>& lines) {
        const bool rawUnicode = header.type >= 0 && (header.options & UnicodeOption) && header.readType == 0;
        for (int i = 0; i < header.lineCount; ++i) {
            const bool last = i == header.lineCount - 1;
            const auto line = (last && header.readType == BinaryData) ? in_.Binary()
                              : rawUnicode                             ? in_.UnicodeLine(last)
                                                                       : in_.Line();
            if (!line)
                return false;
            lines.append(*line);
        }
        return true;
    }

    QString Name(QByteArrayView bytes) const {
        return utf8Names_ ? QString::fromUtf8(bytes) : cp1250::decode(bytes.data(), bytes.size());
    }

    static QString Utf16(const QByteArray& bytes) {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }

    static QString Text(const Header& header, QByteArrayView line) {
        if (header.readType == UnicodeHexData)
            return Utf16(QByteArray::fromHex(line.toByteArray()));
        if (header.options & UnicodeOption)
            return Utf16(line.toByteArray());
        return cp1250::decode(line.data(), line.size());
    }

    // Places an item in its paragraph: a new one when the record starts one, or a new line in it.
    void Place(Item& item, const Header& header, bool firstLine) {
        const bool lineBreak = header.options & LineBreakOption;
        const bool starts = !firstLine || header.paraNo >= 0;
        item.newParagraph = (starts && !lineBreak) || document_.items.isEmpty() || afterBreak_;
        item.lineBreak = starts && lineBreak && !item.newParagraph;
        if (item.newParagraph && header.paraNo >= 0)
            paraStyle_ = header.paraNo;
        item.paraStyle = paraStyle_;
        afterBreak_ = false;
    }

    void Append(Item item) { document_.items.append(std::move(item)); }

    void AddItems(const Header& header, const QList<QByteArrayView>& lines) {
        if (header.type >= 0) {
            for (qsizetype i = 0; i < lines.size(); ++i) {
                Item item;
                item.style = header.type == DefaultStyle ? 0 : header.type;
                item.text = Text(header, lines[i]);
                Place(item, header, i == 0);
                Append(std::move(item));
            }
            return;
        }
        switch (header.type) {
        case BreakType: {
            Item item;
            item.kind = ItemKind::Break;
            Place(item, header, true);
            item.newParagraph = true;
            item.lineBreak = false;
            Append(std::move(item));
            afterBreak_ = true;
            break;
        }
        case TabType: {
            Item item;
            item.kind = ItemKind::Tab;
            item.text = QStringLiteral("\t");
            Place(item, header, true);
            Append(std::move(item));
            break;
        }
        case PictureType:
        case HotPictureType:
            AddPicture(header, lines);
            break;
        default:
            break; // controls, checkpoints, style tables, tables and the rest are not shown
        }
    }

    // Lines: the name, the image class, name=value lines, and the image data last.
    void AddPicture(const Header& header, const QList<QByteArrayView>& lines) {
        if (lines.size() < 3)
            return;
        Item item;
        item.kind = ItemKind::Picture;
        item.style = header.type;
        item.text = Name(lines.first());
        if (header.type == HotPictureType)
            item.hint = item.text;
        const QByteArrayView data = lines.last();
        item.imageData = header.readType == BinaryData ? data.toByteArray() : QByteArray::fromHex(data.toByteArray());
        Place(item, header, true);
        Append(std::move(item));
    }

    Cursor in_;
    Document document_;
    bool hasOptions_ = false; // documents without a version record are of format 1.0
    bool utf8Names_ = false;
    bool afterBreak_ = false;
    int paraStyle_ = 0;
};

} // namespace

bool IsDocument(QByteArrayView text) { return text.startsWith("-8 1 3"); }

Document Parse(QByteArrayView bytes) { return Parser(bytes).Run(); }

QString PlainText(const Document& document) {
    QStringList paragraphs;
    QString current;
    bool hasText = false;
    auto close = [&] {
        if (hasText)
            paragraphs.append(current);
        current.clear();
        hasText = false;
    };
    for (const Item& item : document.items) {
        if (item.newParagraph)
            close();
        else if (item.lineBreak)
            current += u'\n';
        if (item.kind == ItemKind::Text || item.kind == ItemKind::Tab) {
            current += item.text;
            hasText = true;
        }
    }
    close();
    return paragraphs.join(u'\n');
}

} // namespace rvf
