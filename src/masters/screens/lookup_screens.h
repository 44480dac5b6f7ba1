#pragma once

#include "masters/screens/master_screen.h"

namespace vittaram {

struct LookupDesign;

/// A list of codes, each with a name and a second-language name.
class LookupScreen : public MasterScreen
{
protected:
    LookupScreen(const Host& host, const LookupDesign& design);
};

class frmMasterSocialCat : public LookupScreen
{
public:
    explicit frmMasterSocialCat(const Host& host);
};

class frmMasterFundingAgencyNm : public LookupScreen
{
public:
    explicit frmMasterFundingAgencyNm(const Host& host);
};

class frmMasterFSource : public LookupScreen
{
public:
    explicit frmMasterFSource(const Host& host);
};

class frmMasterLoanPurpose : public LookupScreen
{
public:
    explicit frmMasterLoanPurpose(const Host& host);

private:
    std::optional<Refusal> refuseDeletion(const Row& row) override;
};

} // namespace vittaram
