#include "EI_Import.h"
#include "platform/FileErrorText.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <initializer_list>

EKalmorData::EKalmorData(const QString& message, const QString& fileName)
    : std::runtime_error(message.toStdString()), Message(message), FileName(fileName) {}

QString TrimText(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

namespace {

const QChar CR = u'\r';

QString JoinedBy(std::initializer_list<QString> parts, bool crAfterLast) {
    QString text;
    for (const QString& part : parts) {
        if (&part != parts.begin())
            text += CR;
        text += part;
    }
    if (crAfterLast)
        text += CR;
    return text;
}

QString Joined(std::initializer_list<QString> parts) { return JoinedBy(parts, false); }
QString EachEnded(std::initializer_list<QString> parts) { return JoinedBy(parts, true); }

// A cursor over the bytes of one exchange file. Every block is checked against the end of the data before
// an item is made of it, so no property ever reaches past it.
class KxdCursor {
public:
    explicit KxdCursor(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {}

    const char* Here() const { return data_ + pos_; }
    void Skip(qint64 count) { pos_ += count; }

    // The next two-byte tag when it is the given one: consumed. Anything else is left for the next loop.
    bool NextTagIs(const char* tag) {
        if (size_ - pos_ < 2 || data_[pos_] != tag[0] || data_[pos_ + 1] != tag[1])
            return false;
        pos_ += 2;
        return true;
    }

    // The tag at the cursor as text, for an error message.
    QString Tag() const { return KxdText(data_ + pos_, qMin<qint64>(2, size_ - pos_)); }

    // The block with this tag needs count bytes from offset on; a file that ends before is truncated.
    void Need(qint64 count, const char* tag, qint64 offset = 0) const {
        if (offset + count > size_ - pos_)
            throw EKalmorData(QStringLiteral("Chyba čtení: blok '%1' přesahuje konec souboru (pozice %2)")
                                  .arg(QLatin1String(tag))
                                  .arg(pos_ + offset));
    }

    // The 10-byte length field at offset from the cursor: a whole number, not negative.
    qint32 Length(qint64 offset, const char* tag) const {
        const qint64 at = pos_ + offset;
        const QString text = TrimText(KxdText(data_ + at, 10));
        bool ok = false;
        const int value = text.toInt(&ok, 10);
        if (!ok)
            throw EKalmorData(QStringLiteral("'%1' není platná celočíselná hodnota (blok '%2', pozice %3)")
                                  .arg(text, QLatin1String(tag))
                                  .arg(at));
        if (value < 0)
            throw EKalmorData(QStringLiteral("Záporná délka %1 v bloku '%2' (pozice %3)")
                                  .arg(value)
                                  .arg(QLatin1String(tag))
                                  .arg(at));
        return value;
    }

private:
    const char* data_;
    qint64 size_;
    qint64 pos_ = 0;
};

constexpr qint64 HeaderSize = 100;
// The fixed parts of the blocks after their tag.
constexpr qint64 PartnerSize = 280;
constexpr qint64 PatientSize = 373;
constexpr qint64 DailyRecordSize = 145;
constexpr qint64 ValueSize = 31;
constexpr qint64 VaccinationSize = 64;
constexpr qint64 CoprologySize = 30;
constexpr qint64 LaboratorySize = 60;

// Items of a fixed size: every block with this tag that follows.
template <class Collection>
void ReadFixed(KxdCursor& in, Collection& items, const char* tag, qint64 size) {
    while (in.NextTagIs(tag)) {
        in.Need(size, tag);
        items.Add(in.Here());
        in.Skip(size);
    }
}

void ReadDailyRecords(KxdCursor& in, TDenniZaznamy& records) {
    while (in.NextTagIs("DZ")) {
        in.Need(DailyRecordSize, "DZ");
        const qint32 dekursSize = in.Length(0, "DZ");
        in.Need(dekursSize, "DZ", DailyRecordSize);
        TDenniZaznam& dz = records.Add(in.Here(), dekursSize);
        in.Skip(DailyRecordSize + dekursSize);
        ReadFixed(in, dz.DenniZaznamHodnoty, "DH", ValueSize);
    }
}

void ReadPatient(KxdCursor& in, TPacienti& pacienti) {
    in.Need(PatientSize, "PC");
    const qint32 noteSize = in.Length(0, "PC");
    const qint32 skippedSize = in.Length(10, "PC");
    in.Need(qint64(noteSize) + skippedSize, "PC", PatientSize);
    TPacient& pc = pacienti.Add(in.Here(), noteSize);
    in.Skip(PatientSize + qint64(noteSize) + skippedSize);

    // The sub-blocks come in this order; a block out of it ends the patient.
    ReadDailyRecords(in, pc.DenniZaznamy);
    ReadFixed(in, pc.VakcinaceOdcerveni, "VO", VaccinationSize);
    ReadFixed(in, pc.Koprologie, "KO", CoprologySize);
    ReadFixed(in, pc.LaboratorniVysledky, "LB", LaboratorySize);
}

} // namespace

QString KxdText(const char* field, qsizetype width) {
    const void* zero = std::memchr(field, 0, width);
    const qsizetype length = zero ? static_cast<const char*>(zero) - field : width;
    QString text = cp1250::decode(field, length);
    if (std::memchr(field, '\t', length))
        text.replace(u'\t', u' ');
    return text;
}

QString TPacient::Poznamka() const { return cp1250::decode(Block() + PatientSize, noteSize_); }

void ReadExchangeFile(const QByteArray& bytes, TPartneri& partneri) {
    KxdCursor in(bytes);
    in.Skip(qMin<qint64>(HeaderSize, bytes.size()));
    if (!in.NextTagIs("PA"))
        throw EKalmorData(QStringLiteral("Neznámý blok '") + in.Tag() + u'\'');
    in.Need(PartnerSize, "PA");
    TPartner& pa = partneri.Add(bytes, in.Here());
    in.Skip(PartnerSize);
    // Whatever follows the last patient is not ours to read.
    while (in.NextTagIs("PC"))
        ReadPatient(in, pa.Pacienti);
}

// --- Texts of the items ---

QString TPartneri::GetPACaption(int pa) const { return TrimText(Items(pa).PartnerNazev()); }

QString TPartneri::GetPA(int pa) const {
    const TPartner& p = Items(pa);
    return Joined({p.PartnerNazev(), p.Titul(), p.Ulice(), p.PSC(), p.Obec(), p.Identifikator(), p.DIC(), p.ChovnaStanice(),
                   p.PlatceDPH(), p.Dodatek(), p.ID_Trida_Partnera()});
}

QString TPartneri::GetPCCaption(int pa, int pc) const { return TrimText(Pacient(pa, pc).PacientNazev()); }

QString TPartneri::GetPC(int pa, int pc) const {
    const TPacient& p = Pacient(pa, pc);
    return EachEnded({p.PacientNazev(), p.Pohlavi(), p.Druh(), p.Rasa(), p.Farma(), p.Katastr(), p.Barva(), p.Datum_Narozeni(),
                      p.Rok_Narozeni(), p.Lyssetka(), p.Kod_Tetovaci(), p.Kod_V_PK(), p.Kod_RID(), p.Datum_Registrace(),
                      p.Dulezite()});
}

QString TPartneri::GetPCPoznamka(int pa, int pc) const { return Pacient(pa, pc).Poznamka(); }

QString TPartneri::GetDZCaption(int pa, int pc, int dz) const {
    const TDenniZaznam& d = DenniZaznam(pa, pc, dz);
    return TrimText(d.Datum() + u' ' + d.Cas() + u' ' + d.DiagnozaPopis());
}

QString TPartneri::GetDZ(int pa, int pc, int dz) const {
    const TDenniZaznam& d = DenniZaznam(pa, pc, dz);
    return EachEnded({d.Datum(), d.Cas(), d.DiagnozaPopis(), d.Hodnoceni()});
}

QByteArrayView TPartneri::GetDZDekurs(int pa, int pc, int dz) const { return DenniZaznam(pa, pc, dz).Dekurs(); }

qint32 TPartneri::GetDZDekursSize(int pa, int pc, int dz) const { return DenniZaznam(pa, pc, dz).DekursSize(); }

QString TPartneri::GetDHCaption(int pa, int pc, int dz, int dh) const {
    return TrimText(DenniZaznam(pa, pc, dz).DenniZaznamHodnoty.Items(dh).Cas());
}

QString TPartneri::GetDH(int pa, int pc, int dz, int dh) const {
    const TDenniZaznamHodnota& h = DenniZaznam(pa, pc, dz).DenniZaznamHodnoty.Items(dh);
    return Joined({h.Cas(), h.Teplota(), h.Tep(), h.Dech(), h.Hmotnost(), h.Tlak_Dya(), h.Tlak_Sys()});
}

QString TPartneri::GetVOCaption(int pa, int pc, int vo) const {
    const TVakcinOdcerv& v = Pacient(pa, pc).VakcinaceOdcerveni.Items(vo);
    return TrimText(v.Datum() + u' ' + v.VariantaNazev());
}

QString TPartneri::GetVO(int pa, int pc, int vo) const {
    const TVakcinOdcerv& v = Pacient(pa, pc).VakcinaceOdcerveni.Items(vo);
    return Joined({v.Datum(), v.VariantaNazev(), v.Typ()});
}

QString TPartneri::GetKOCaption(int pa, int pc, int ko) const {
    const TKoprol& k = Pacient(pa, pc).Koprologie.Items(ko);
    return TrimText(k.Datum() + u' ' + k.Vysledek());
}

QString TPartneri::GetKO(int pa, int pc, int ko) const {
    const TKoprol& k = Pacient(pa, pc).Koprologie.Items(ko);
    return Joined({k.Datum(), k.Vysledek()});
}

QString TPartneri::GetLBCaption(int pa, int pc, int lb) const {
    const TLaboratorniVysledek& l = Pacient(pa, pc).LaboratorniVysledky.Items(lb);
    return TrimText(l.Datum() + u' ' + l.Kod());
}

QString TPartneri::GetLB(int pa, int pc, int lb) const {
    const TLaboratorniVysledek& l = Pacient(pa, pc).LaboratorniVysledky.Items(lb);
    return Joined({l.Datum(), l.Kod(), l.Nazev(), l.Vysledek()});
}

// --- Loading a folder ---

TKalmorViewPacientData::TKalmorViewPacientData() : partneri_(std::make_shared<TPartneri>(this)) {}

void TKalmorViewPacientData::Load() {
    if (FilePath.isEmpty())
        throw EKalmorData(QStringLiteral("Není zadána cesta k datům"));
    FindFiles(FilePath);
    QString preset = FilePath;
    while (Files.isEmpty()) {
        FilePath = OnInputBox ? OnInputBox(QStringLiteral("Kalmor 2006"),
                                           QStringLiteral("Zadejte cestu k souborům výměny dat (*.kxd):"), preset)
                              : preset;
        if (FilePath == preset)
            return; // cancelled or the same folder again: the model stays as it was
        FindFiles(FilePath);
        preset = FilePath;
    }
    ReadFiles();
}

void TKalmorViewPacientData::FindFiles(const QString& folder) {
    Files.clear();
    if (folder.isEmpty())
        return;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.kxd")}, QDir::Files | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        Files.append(prefix + name);
}

namespace {

QByteArray ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKalmorData(QStringLiteral("Soubor '%1' nelze otevřít: %2").arg(fileName, FileErrorText(file, FileAccess::Read)));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EKalmorData(QStringLiteral("Chyba čtení souboru '%1': %2").arg(fileName, FileErrorText(file, FileAccess::Read)));
    return bytes;
}

} // namespace

void TKalmorViewPacientData::ReadFiles() {
    partneri_ = std::make_shared<TPartneri>(this);
    for (const QString& fileName : Files) {
        try {
            ReadExchangeFile(ReadWholeFile(fileName), *partneri_);
        } catch (EKalmorData& error) {
            if (error.FileName.isEmpty())
                error.FileName = fileName;
            throw;
        }
    }
}
