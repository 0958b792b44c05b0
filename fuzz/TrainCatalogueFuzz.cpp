// The train data files "Data\Train\_traindata.dat", "_TCAT.DAT" and
// "_DCAT.DAT", read where the world load reads them: the train type catalogue
// (trains/TrainCatalogue, trains/TrainDataFiles). The input is the first file
// and the third; the list of types is then built from what loaded.
#include "fuzz/FuzzSupport.h"

#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueNames.h"
#include "trains/TrainTypeList.h"

DOVRIN_FUZZ_TARGET(TrainCatalogue)
{
    FuzzSetUp();
    FuzzWriteFile("Data/Train/_traindata.dat", data, size);
    FuzzWriteFile("Data/Train/_DCAT.DAT", data, size);
    {
        FuzzInWorkDir inWorkDir;
        CTrainDataManager catalogue;
        CTrainDataManager* const previous = g_pTrainDataManager;
        g_pTrainDataManager = &catalogue;
        (void)catalogue.LoadTrainData();
        uint32_t sum = 0;
        for (const auto& record : catalogue.Records()) {
            sum += CalcTrainTypeChecksum(record.get());
            for (int n = 1; n <= kTrainTypeMaxCars; ++n)
                for (int j = 0; j < n; ++j)
                    if (const CarModelEntry* entry = GetFormationCarModel(*record, n, j))
                        sum += entry->turnedCounterpart;
            sum += static_cast<uint32_t>(GetTrainDisplayName(record.get()).size());
            sum += static_cast<uint32_t>(catalogue.GetTrainModelFolder(record->typeId).size());
            sum += static_cast<uint32_t>(GetTrainSpeedRank(record->typeId));
        }
        RefreshTrainTypeStatus();
        (void)sum;
        g_pTrainDataManager = previous;
        ResetTrainTypeStatus();
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(TrainCatalogue)
{
    AddRunFileSeed(context, "Data/Train/_traindata.dat", seeds);
    AddRunFileSeed(context, "Data/Train/_TCAT.DAT", seeds);
    AddRunFileSeed(context, "Data/Train/_DCAT.DAT", seeds);
}
