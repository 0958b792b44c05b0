#pragma once
#include "core/SectionLayout.h"

#include <cstdint>

// The economy's save sections (sizes in core/GameSections.h), each a raw
// copy of its blocks: section 5 the stock records (sim/Stocks.h), section 6
// the loan records and the interest-rate history (sim/Loans.h,
// sim/InterestRate.h), section 8 the accounts (sim/Accounts.h).

// The sections' fields and sizes.
const SectionLayout& StockSectionLayout();
const SectionLayout& LoanSectionLayout();
const SectionLayout& FinanceHistorySectionLayout();

// Writers and readers. A writer fills exactly the section's size; a reader
// refuses bytes of any other size and a section its check below refuses,
// and then changes nothing.
bool SaveStockSection(uint8_t* dest);
bool LoadStockSection(const uint8_t* bytes, uint64_t size);
bool SaveLoanSection(uint8_t* dest);
bool LoadLoanSection(const uint8_t* bytes, uint64_t size);
bool SaveFinanceHistorySection(uint8_t* dest);
bool LoadFinanceHistorySection(const uint8_t* bytes, uint64_t size);

// Checks of the economy's save sections before they are taken over: a
// section that fails is refused whole and the records stay as they were.
// Each reads the section's bytes at their fixed offsets (the sizes are
// checked by the section loader).

// Section 5: every record's shares held within 0..10,000,000 and its price
// not negative.
bool IsStockSectionSound(const uint8_t* bytes);
// Section 6: every active word 0 or 1; an active loan with a maturity
// month 1..12, a day 1..31, a term code 0..99, a principal within
// 0..kLargestLoanAmount and an interest within 0..kLargestLoanInterest.
bool IsLoanSectionSound(const uint8_t* bytes);
// Section 8: the current year's cash within the saturation limits.
bool IsFinanceSectionSound(const uint8_t* bytes);
// The business climate record (20 bytes of section 2): phase 0..359, each
// period 0 (drawn anew) or within its range, index -100..100.
bool IsBusinessClimateSound(const uint8_t* record);
