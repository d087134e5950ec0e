#include "KxdExport.h"

#include "EI_Import.h"
#include "RvfDocument.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A JSON writer that keeps the order of keys and writes through a buffer, for exports of any size.
class JsonWriter {
public:
    explicit JsonWriter(QIODevice& out) : out_(out) {}
    ~JsonWriter() { Flush(); }

    void BeginObject(const char* key = nullptr) { Open(key, '{'); }
    void EndObject() { Close('}'); }
    void BeginArray(const char* key = nullptr) { Open(key, '['); }
    void EndArray() { Close(']'); }

    void String(const char* key, const QString& value) {
        Key(key);
        Quoted(value);
    }
    void String(const QString& value) {
        Key(nullptr);
        Quoted(value);
    }
    void Number(const char* key, qint64 value) {
        Key(key);
        buffer_ += QByteArray::number(value);
    }

    void Flush() {
        out_.write(buffer_);
        buffer_.clear();
    }

private:
    void Open(const char* key, char bracket) {
        Key(key);
        buffer_ += bracket;
        ++depth_;
        first_ = true;
    }

    void Close(char bracket) {
        --depth_;
        if (!first_)
            NewLine();
        buffer_ += bracket;
        first_ = false;
        if (depth_ == 0)
            buffer_ += '\n';
        if (buffer_.size() > (1 << 20))
            Flush();
    }

    void NewLine() {
        buffer_ += '\n';
        buffer_.append(depth_ * 2, ' ');
    }

    void Key(const char* key) {
        if (depth_ > 0) {
            if (!first_)
                buffer_ += ',';
            NewLine();
        }
        first_ = false;
        if (key) {
            buffer_ += '"';
            buffer_ += key;
            buffer_ += "\": ";
        }
    }

    void Quoted(const QString& text) {
        buffer_ += '"';
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(c, text[++i].unicode());
            else if (QChar::isSurrogate(c))
                c = 0xFFFD;
            Escaped(c);
        }
        buffer_ += '"';
    }

    void Escaped(char32_t c) {
        switch (c) {
        case '"':
            buffer_ += "\\\"";
            return;
        case '\\':
            buffer_ += "\\\\";
            return;
        case '\n':
            buffer_ += "\\n";
            return;
        case '\r':
            buffer_ += "\\r";
            return;
        case '\t':
            buffer_ += "\\t";
            return;
        default:
            break;
        }
        if (c < 0x20) {
            buffer_ += "\\u00";
            buffer_ += "0123456789abcdef"[c >> 4];
            buffer_ += "0123456789abcdef"[c & 15];
        } else if (c < 0x80) {
            buffer_ += char(c);
        } else {
            buffer_ += QString::fromUcs4(&c, 1).toUtf8();
        }
    }

    QIODevice& out_;
    QByteArray buffer_;
    int depth_ = 0;
    bool first_ = true;
};

void WriteDailyRecord(JsonWriter& json, const TDenniZaznam& dz) {
    json.BeginObject();
    json.String("Datum", dz.Datum());
    json.String("Cas", dz.Cas());
    json.String("DiagnozaPopis", dz.DiagnozaPopis());
    json.String("Hodnoceni", dz.Hodnoceni());
    json.Number("DekursSize", dz.DekursSize());
    const QByteArrayView dekurs = dz.Dekurs();
    const bool document = rvf::IsDocument(dekurs);
    json.String("DekursFormat", document ? QStringLiteral("document") : QStringLiteral("text"));
    json.String("Dekurs", document ? rvf::PlainText(rvf::Parse(dekurs)) : cp1250::decode(dekurs.data(), dekurs.size()));
    json.BeginArray("DenniZaznamHodnoty");
    for (int i = 0; i < dz.DenniZaznamHodnoty.Count(); ++i) {
        const TDenniZaznamHodnota& dh = dz.DenniZaznamHodnoty[i];
        json.BeginObject();
        json.String("Cas", dh.Cas());
        json.String("Teplota", dh.Teplota());
        json.String("Tep", dh.Tep());
        json.String("Dech", dh.Dech());
        json.String("Tlak_Dya", dh.Tlak_Dya());
        json.String("Tlak_Sys", dh.Tlak_Sys());
        json.String("Hmotnost", dh.Hmotnost());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WritePatientRecords(JsonWriter& json, const TPacient& pc) {
    json.BeginArray("DenniZaznamy");
    for (int i = 0; i < pc.DenniZaznamy.Count(); ++i)
        WriteDailyRecord(json, pc.DenniZaznamy[i]);
    json.EndArray();
    json.BeginArray("VakcinaceOdcerveni");
    for (int i = 0; i < pc.VakcinaceOdcerveni.Count(); ++i) {
        const TVakcinOdcerv& vo = pc.VakcinaceOdcerveni[i];
        json.BeginObject();
        json.String("Datum", vo.Datum());
        json.String("VariantaNazev", vo.VariantaNazev());
        json.String("Typ", vo.Typ());
        json.EndObject();
    }
    json.EndArray();
    json.BeginArray("Koprologie");
    for (int i = 0; i < pc.Koprologie.Count(); ++i) {
        json.BeginObject();
        json.String("Datum", pc.Koprologie[i].Datum());
        json.String("Vysledek", pc.Koprologie[i].Vysledek());
        json.EndObject();
    }
    json.EndArray();
    json.BeginArray("LaboratorniVysledky");
    for (int i = 0; i < pc.LaboratorniVysledky.Count(); ++i) {
        const TLaboratorniVysledek& lb = pc.LaboratorniVysledky[i];
        json.BeginObject();
        json.String("Datum", lb.Datum());
        json.String("Klic", lb.Klic());
        json.String("Kod", lb.Kod());
        json.String("Nazev", lb.Nazev());
        json.String("Vysledek", lb.Vysledek());
        json.String("Hodnoceni", lb.Hodnoceni());
        json.EndObject();
    }
    json.EndArray();
}

void WritePatient(JsonWriter& json, const TPacient& pc) {
    json.BeginObject();
    json.String("PacientNazev", pc.PacientNazev());
    json.String("Pohlavi", pc.Pohlavi());
    json.String("Druh", pc.Druh());
    json.String("Rasa", pc.Rasa());
    json.String("Kod_Tetovaci", pc.Kod_Tetovaci());
    json.String("Kod_V_PK", pc.Kod_V_PK());
    json.String("Kod_RID", pc.Kod_RID());
    json.String("Lyssetka", pc.Lyssetka());
    json.String("Farma", pc.Farma());
    json.String("Katastr", pc.Katastr());
    json.String("Barva", pc.Barva());
    json.String("Datum_Narozeni", pc.Datum_Narozeni());
    json.String("Rok_Narozeni", pc.Rok_Narozeni());
    json.String("Datum_Registrace", pc.Datum_Registrace());
    json.String("Hmotnost", pc.Hmotnost());
    json.String("Obec", pc.Obec());
    json.String("Dulezite", pc.Dulezite());
    json.String("Poznamka", pc.Poznamka());
    WritePatientRecords(json, pc);
    json.EndObject();
}

void WritePartner(JsonWriter& json, const TPartner& pa) {
    json.BeginObject();
    json.String("PartnerNazev", pa.PartnerNazev());
    json.String("Prijmeni", pa.Prijmeni());
    json.String("Jmeno", pa.Jmeno());
    json.String("Titul", pa.Titul());
    json.String("Apendix", pa.Apendix());
    json.String("Identifikator", pa.Identifikator());
    json.String("DIC", pa.DIC());
    json.String("Ulice", pa.Ulice());
    json.String("PSC", pa.PSC());
    json.String("Obec", pa.Obec());
    json.String("ChovnaStanice", pa.ChovnaStanice());
    json.String("PlatceDPH", pa.PlatceDPH());
    json.String("Dodatek", pa.Dodatek());
    json.String("ID_Trida_Partnera", pa.ID_Trida_Partnera());
    json.String("Poznamka", pa.Poznamka());
    json.BeginArray("Pacienti");
    for (int i = 0; i < pa.Pacienti.Count(); ++i)
        WritePatient(json, pa.Pacienti[i]);
    json.EndArray();
    json.EndObject();
}

} // namespace

void WriteKxdJson(const TKalmorViewPacientData& data, QIODevice& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.String("FilePath", data.FilePath);
    json.BeginArray("Files");
    for (const QString& file : data.Files)
        json.String(file);
    json.EndArray();
    json.BeginArray("Partneri");
    const TPartneri& partneri = data.Partneri();
    for (int i = 0; i < partneri.Count(); ++i)
        WritePartner(json, partneri[i]);
    json.EndArray();
    json.EndObject();
}

int ExportKxdFolder(const QString& folder, std::FILE* out, std::FILE* err) {
    if (!QFileInfo(folder).isDir()) {
        std::fprintf(err, "%s\n", QStringLiteral("Složka '%1' neexistuje").arg(folder).toUtf8().constData());
        return 2;
    }
    TKalmorViewPacientData data;
    data.FilePath = folder;
    try {
        data.Load(); // no input box here: a folder without exchange files exports an empty list
    } catch (const EKalmorData& error) {
        const QString where = error.FileName.isEmpty() ? QString() : error.FileName + QStringLiteral(": ");
        std::fprintf(err, "%s\n", (where + error.Message).toUtf8().constData());
        return 1;
    }
    QFile output;
    if (!output.open(out, QIODevice::WriteOnly))
        return 1;
    WriteKxdJson(data, output);
    output.close();
    return std::ferror(out) ? 1 : 0;
}
