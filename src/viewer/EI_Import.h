#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <stdexcept>
#include <vector>

// The viewer's model of the patient exchange files (*.kxd): a tree of collections that own their items,
// read by TKalmorViewPacientData. Every string property gives the field text exactly as decoded from the
// file; fixed-width fields keep their trailing blanks.

// An error while reading exchange files. Message is the Czech text the user sees; FileName names the file
// being read when there was one.
class EKalmorData : public std::runtime_error {
public:
    explicit EKalmorData(const QString& message, const QString& fileName = {});
    QString Message;
    QString FileName;
};

// A collection that owns its items and knows its owner. Items keep their address for their whole life, so
// their own sub-collections can point back at them.
template <class Item, class Owner>
class TOwnedCollection {
public:
    explicit TOwnedCollection(Owner* owner) : owner_(owner) {}
    TOwnedCollection(const TOwnedCollection&) = delete;
    TOwnedCollection& operator=(const TOwnedCollection&) = delete;

    Owner* GetOwner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    Item& Items(int index) const {
        if (index < 0 || index >= Count())
            throw EKalmorData(QStringLiteral("Index seznamu je mimo meze (%1)").arg(index));
        return *items_[index];
    }
    Item& operator[](int index) const { return Items(index); }
    template <class... Args>
    Item& Add(Args&&... args) {
        items_.push_back(
            std::make_unique<Item>(static_cast<typename Item::Collection*>(this), std::forward<Args>(args)...));
        return *items_.back();
    }
    void Clear() { items_.clear(); }

private:
    Owner* owner_;
    std::vector<std::unique_ptr<Item>> items_;
};

// Decodes a fixed-width text field: it ends at the first zero byte, and every tab becomes a blank.
QString KxdText(const char* field, qsizetype width);

// An item of an exchange file. Its properties are decoded from the item's block, which stays in the bytes
// of its file; the partner read from that file keeps them, so reading a file copies and decodes nothing
// until a property is asked for.
template <class CollectionT>
class TKalmorItem {
public:
    using Collection = CollectionT;
    TKalmorItem(CollectionT* collection, const char* block)
        : collection_(collection), index_(collection->Count()), block_(block) {}
    CollectionT* GetCollection() const { return collection_; }
    int Index() const { return index_; }

protected:
    // The field at offset in the block after its tag.
    QString Text(int offset, int width) const { return KxdText(block_ + offset, width); }
    // A time field loses one trailing ':'.
    QString Time(int offset, int width) const {
        QString text = Text(offset, width);
        if (text.endsWith(u':'))
            text.chop(1);
        return text;
    }
    const char* Block() const { return block_; }

private:
    CollectionT* collection_;
    int index_;
    const char* block_;
};

class TKalmorViewPacientData;
class TPartner;
class TPacient;
class TDenniZaznam;
class TPartneri;
class TPacienti;
class TDenniZaznamy;
class TDenniZaznamHodnoty;
class TLaboratorniVysledky;
class TVakcinaceOdcerveni;
class TKoprologie;

class TDenniZaznamHodnota : public TKalmorItem<TDenniZaznamHodnoty> {
public:
    using TKalmorItem::TKalmorItem;
    QString Cas() const { return Time(0, 5); }
    QString Teplota() const { return Text(5, 4); }
    QString Tep() const { return Text(9, 4); }
    QString Dech() const { return Text(13, 4); }
    QString Tlak_Dya() const { return Text(17, 4); }
    QString Tlak_Sys() const { return Text(21, 4); }
    QString Hmotnost() const { return Text(25, 6); }
};

class TDenniZaznamHodnoty : public TOwnedCollection<TDenniZaznamHodnota, TDenniZaznam> {
    using TOwnedCollection::TOwnedCollection;
};

class TDenniZaznam : public TKalmorItem<TDenniZaznamy> {
public:
    TDenniZaznam(TDenniZaznamy* collection, const char* block, qint32 dekursSize)
        : TKalmorItem(collection, block), DenniZaznamHodnoty(this), dekursSize_(dekursSize) {}
    TDenniZaznamHodnoty DenniZaznamHodnoty;
    QString Datum() const { return Text(10, 10); }
    QString Cas() const { return Time(20, 5); }
    QString DiagnozaPopis() const { return Text(25, 100); }
    QString Hodnoceni() const { return Text(125, 20); }
    qint32 DekursSize() const { return dekursSize_; }
    // The daily record's text, raw bytes as stored in the file.
    QByteArrayView Dekurs() const { return QByteArrayView(Block() + 145, dekursSize_); }

private:
    qint32 dekursSize_;
};

class TDenniZaznamy : public TOwnedCollection<TDenniZaznam, TPacient> {
    using TOwnedCollection::TOwnedCollection;
};

class TLaboratorniVysledek : public TKalmorItem<TLaboratorniVysledky> {
public:
    using TKalmorItem::TKalmorItem;
    QString Datum() const { return Text(0, 10); }
    QString Klic() const { return Text(10, 10); }
    QString Kod() const { return Text(20, 4); }
    QString Nazev() const { return Text(24, 24); }
    QString Vysledek() const { return Text(48, 8); }
    QString Hodnoceni() const { return Text(56, 4); }
};

class TLaboratorniVysledky : public TOwnedCollection<TLaboratorniVysledek, TPacient> {
    using TOwnedCollection::TOwnedCollection;
};

class TVakcinOdcerv : public TKalmorItem<TVakcinaceOdcerveni> {
public:
    using TKalmorItem::TKalmorItem;
    QString Datum() const { return Text(0, 10); }
    QString VariantaNazev() const { return Text(10, 50); }
    QString Typ() const { return Text(60, 4); }
};

class TVakcinaceOdcerveni : public TOwnedCollection<TVakcinOdcerv, TPacient> {
    using TOwnedCollection::TOwnedCollection;
};

class TKoprol : public TKalmorItem<TKoprologie> {
public:
    using TKalmorItem::TKalmorItem;
    QString Datum() const { return Text(0, 10); }
    QString Vysledek() const { return Text(10, 20); }
};

class TKoprologie : public TOwnedCollection<TKoprol, TPacient> {
    using TOwnedCollection::TOwnedCollection;
};

class TPacient : public TKalmorItem<TPacienti> {
public:
    TPacient(TPacienti* collection, const char* block, qint32 noteSize)
        : TKalmorItem(collection, block), DenniZaznamy(this), LaboratorniVysledky(this), VakcinaceOdcerveni(this),
          Koprologie(this), noteSize_(noteSize) {}
    TDenniZaznamy DenniZaznamy;
    TLaboratorniVysledky LaboratorniVysledky;
    TVakcinaceOdcerveni VakcinaceOdcerveni;
    TKoprologie Koprologie;
    QString PacientNazev() const { return Text(20, 51); }
    QString Pohlavi() const { return Text(71, 30); }
    QString Druh() const { return Text(101, 30); }
    QString Rasa() const { return Text(131, 30); }
    QString Kod_Tetovaci() const { return Text(161, 20); }
    QString Kod_V_PK() const { return Text(181, 20); }
    QString Kod_RID() const { return Text(201, 20); }
    QString Lyssetka() const { return Text(221, 12); }
    QString Farma() const { return Text(233, 10); }
    QString Katastr() const { return Text(243, 10); }
    QString Barva() const { return Text(253, 30); }
    QString Datum_Narozeni() const { return Text(283, 10); }
    QString Rok_Narozeni() const { return Text(293, 4); }
    QString Datum_Registrace() const { return Text(297, 10); }
    QString Hmotnost() const { return Text(307, 6); }
    QString Obec() const { return Text(313, 30); }
    QString Dulezite() const { return Text(343, 30); }
    // The note as stored: all its bytes, tabs and zero bytes included.
    QString Poznamka() const;

private:
    qint32 noteSize_;
};

class TPacienti : public TOwnedCollection<TPacient, TPartner> {
    using TOwnedCollection::TOwnedCollection;
};

class TPartner : public TKalmorItem<TPartneri> {
public:
    // file holds the whole exchange file; block points at the owner block in it.
    TPartner(TPartneri* collection, const QByteArray& file, const char* block)
        : TKalmorItem(collection, block), Pacienti(this), file_(file) {}
    TPacienti Pacienti;
    QString PartnerNazev() const { return Text(0, 51); }
    QString ID_Trida_Partnera() const { return Text(51, 6); }
    QString Prijmeni() const { return Text(57, 30); }
    QString Jmeno() const { return Text(87, 20); }
    QString Titul() const { return Text(107, 10); }
    QString Apendix() const { return Text(117, 10); }
    QString Identifikator() const { return Text(127, 11); }
    QString DIC() const { return Text(138, 15); }
    QString Ulice() const { return Text(153, 30); }
    QString PSC() const { return Text(183, 6); }
    QString Obec() const { return Text(189, 30); }
    QString ChovnaStanice() const { return Text(219, 30); }
    QString PlatceDPH() const { return Text(249, 1); }
    QString Dodatek() const { return Text(250, 30); }
    QString Poznamka() const { return {}; } // not stored in exchange files

private:
    QByteArray file_; // the bytes every item of this partner is read from
};

// The partners of one load, with the texts the viewer shows for its items. Items are addressed by their
// 0-based positions; a position out of range raises EKalmorData.
class TPartneri : public TOwnedCollection<TPartner, TKalmorViewPacientData> {
public:
    using TOwnedCollection::TOwnedCollection;

    QString GetPACaption(int pa) const;
    QString GetPA(int pa) const;
    QString GetPCCaption(int pa, int pc) const;
    QString GetPC(int pa, int pc) const;
    QString GetPCPoznamka(int pa, int pc) const;
    QString GetDZCaption(int pa, int pc, int dz) const;
    QString GetDZ(int pa, int pc, int dz) const;
    QByteArrayView GetDZDekurs(int pa, int pc, int dz) const;
    qint32 GetDZDekursSize(int pa, int pc, int dz) const;
    QString GetDHCaption(int pa, int pc, int dz, int dh) const;
    QString GetDH(int pa, int pc, int dz, int dh) const;
    QString GetVOCaption(int pa, int pc, int vo) const;
    QString GetVO(int pa, int pc, int vo) const;
    QString GetKOCaption(int pa, int pc, int ko) const;
    QString GetKO(int pa, int pc, int ko) const;
    QString GetLBCaption(int pa, int pc, int lb) const;
    QString GetLB(int pa, int pc, int lb) const;

private:
    TPacient& Pacient(int pa, int pc) const { return Items(pa).Pacienti.Items(pc); }
    TDenniZaznam& DenniZaznam(int pa, int pc, int dz) const { return Pacient(pa, pc).DenniZaznamy.Items(dz); }
};

// Reads one exchange file held in memory and appends its partner to partneri; the partner shares bytes
// (which must own its data) and decodes its items from them. Raises EKalmorData on an unknown first block,
// a bad length field or a block that runs past the end of the data; never reads outside it. Partners and
// patients read before the error stay in partneri.
void ReadExchangeFile(const QByteArray& bytes, TPartneri& partneri);

// Removes blanks and control characters from both ends.
QString TrimText(const QString& text);

// Reads every exchange file of a folder into Partneri.
class TKalmorViewPacientData {
public:
    // Asks the user for text: caption, prompt and preset text in, the answer out. Cancel answers the preset.
    using InputBoxFn = std::function<QString(const QString& caption, const QString& prompt, const QString& value)>;

    TKalmorViewPacientData();

    QString FilePath;
    QStringList Files;     // full names of the exchange files found by the last search
    InputBoxFn OnInputBox; // without it every question counts as cancelled

    TPartneri& Partneri() const { return *partneri_; }
    // The partners of the current model, shared with whoever shows them: a later load builds a new set and
    // leaves this one as it was.
    std::shared_ptr<TPartneri> PartneriRef() const { return partneri_; }

    // Finds the exchange files of FilePath and reads them, asking for another folder while none are found.
    // The model is replaced only when files are read; an error in a file ends the read, and the partners
    // read before it stay in the new model.
    void Load();

    QString GetPACaption(int pa) const { return partneri_->GetPACaption(pa); }
    QString GetPA(int pa) const { return partneri_->GetPA(pa); }
    QString GetPCCaption(int pa, int pc) const { return partneri_->GetPCCaption(pa, pc); }
    QString GetPC(int pa, int pc) const { return partneri_->GetPC(pa, pc); }
    QString GetPCPoznamka(int pa, int pc) const { return partneri_->GetPCPoznamka(pa, pc); }
    QString GetDZCaption(int pa, int pc, int dz) const { return partneri_->GetDZCaption(pa, pc, dz); }
    QString GetDZ(int pa, int pc, int dz) const { return partneri_->GetDZ(pa, pc, dz); }
    QByteArrayView GetDZDekurs(int pa, int pc, int dz) const { return partneri_->GetDZDekurs(pa, pc, dz); }
    qint32 GetDZDekursSize(int pa, int pc, int dz) const { return partneri_->GetDZDekursSize(pa, pc, dz); }
    QString GetDHCaption(int pa, int pc, int dz, int dh) const { return partneri_->GetDHCaption(pa, pc, dz, dh); }
    QString GetDH(int pa, int pc, int dz, int dh) const { return partneri_->GetDH(pa, pc, dz, dh); }
    QString GetVOCaption(int pa, int pc, int vo) const { return partneri_->GetVOCaption(pa, pc, vo); }
    QString GetVO(int pa, int pc, int vo) const { return partneri_->GetVO(pa, pc, vo); }
    QString GetKOCaption(int pa, int pc, int ko) const { return partneri_->GetKOCaption(pa, pc, ko); }
    QString GetKO(int pa, int pc, int ko) const { return partneri_->GetKO(pa, pc, ko); }
    QString GetLBCaption(int pa, int pc, int lb) const { return partneri_->GetLBCaption(pa, pc, lb); }
    QString GetLB(int pa, int pc, int lb) const { return partneri_->GetLB(pa, pc, lb); }

private:
    void FindFiles(const QString& folder);
    void ReadFiles();

    std::shared_ptr<TPartneri> partneri_;
};
