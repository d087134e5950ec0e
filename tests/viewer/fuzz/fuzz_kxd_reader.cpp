// Feeds arbitrary bytes to the exchange-file reader as one file, then asks every text the window shows of
// what was read.

#include "EI_Import.h"
#include "RvfDocument.h"

#include <cstddef>
#include <cstdint>

namespace {

void Walk(const TPartneri& partneri) {
    for (int pa = 0; pa < partneri.Count(); ++pa) {
        partneri.GetPACaption(pa);
        partneri.GetPA(pa);
        for (int pc = 0; pc < partneri[pa].Pacienti.Count(); ++pc) {
            const TPacient& pacient = partneri[pa].Pacienti[pc];
            partneri.GetPCCaption(pa, pc);
            partneri.GetPC(pa, pc);
            partneri.GetPCPoznamka(pa, pc);
            for (int dz = 0; dz < pacient.DenniZaznamy.Count(); ++dz) {
                partneri.GetDZCaption(pa, pc, dz);
                partneri.GetDZ(pa, pc, dz);
                const QByteArrayView dekurs = partneri.GetDZDekurs(pa, pc, dz);
                if (dekurs.size() != partneri.GetDZDekursSize(pa, pc, dz))
                    __builtin_trap();
                if (rvf::IsDocument(dekurs))
                    rvf::PlainText(rvf::Parse(dekurs));
                for (int dh = 0; dh < pacient.DenniZaznamy[dz].DenniZaznamHodnoty.Count(); ++dh) {
                    partneri.GetDHCaption(pa, pc, dz, dh);
                    partneri.GetDH(pa, pc, dz, dh);
                }
            }
            for (int vo = 0; vo < pacient.VakcinaceOdcerveni.Count(); ++vo)
                partneri.GetVO(pa, pc, vo), partneri.GetVOCaption(pa, pc, vo);
            for (int ko = 0; ko < pacient.Koprologie.Count(); ++ko)
                partneri.GetKO(pa, pc, ko), partneri.GetKOCaption(pa, pc, ko);
            for (int lb = 0; lb < pacient.LaboratorniVysledky.Count(); ++lb)
                partneri.GetLB(pa, pc, lb), partneri.GetLBCaption(pa, pc, lb);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input, so that a read past its end is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TPartneri partneri(nullptr);
    try {
        ReadExchangeFile(bytes, partneri);
    } catch (const EKalmorData&) {
        // A bad file is reported; what was read before stays and must be safe to show.
    }
    Walk(partneri);
    return 0;
}
