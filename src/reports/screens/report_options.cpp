#include "reports/screens/report_options.h"

#include "meetings/stored_figures.h"

#include "reports/grading/grading_reports.h"
#include "reports/grading/targeting_reports.h"
#include "reports/loans/loan_reports.h"
#include "reports/standard/standard_reports.h"

namespace vittaram {

namespace {

using enum ReportOption::TimeFilter;
using enum ReportOption::GroupFilter;

std::vector<ReportOption> standardOptions()
{
    return {
        {"opAgeprofile", "Age Profile Breakup of SHGs ", NoDates, NoGroup, RptAgeProfile},
        {"opCumSaving", "Cumulative and Average saving of members", Dates, OneGroup, RptCumSaving},
        {"opSHGBankers", "Break up of SHGs and their bankers", NoDates, NoGroup, RptSHGBankers},
        {"opSHGMicroFinance", "SHGs to be linked to MicroFinance", NoDates, NoGroup, RptSHGMicroFinance},
        {"opMemSavingMnthly", "Member Savings - Monthly", OneMonth, NoGroup, RptMemSavingMonthly},
        {"opRatioFunds", "Ratio of Funds of SHG", NoDates, NoGroup, RptRatioFunds},
        {"opAvgSavingMember", "Average Saving to Loan per Member ", NoDates, NoGroup, RptAvgSavingMember},
        {"opCumSavLoanOS", "Cumulative saving to loan outstanding", NoDates, NoGroup, RptCumSavLoanOS},
        {"opTotLoansPerMem", "Total No. of Loans per member", NoDates, NoGroup, RptTotLoansPerMem},
        {"opAmtUnused", "Amount && Ratio of unused fund", NoDates, NoGroup, RptAmtUnused},
        {"opAvgCashHand", "Average Cash in Hand per SHG", Dates, NoGroup, RptAvgCashHand},
        {"opDKPN2", "DKPN 2", NoDates, OneGroup, RptDKPN2, true},
    };
}

std::vector<ReportOption> targetingOptions()
{
    return {
        {"OpVulnerable", "Coverage of vulnerable sections ", NoDates, NoGroup, RptVulnerableCoverage},
        {"opUniFinInclusion", "Universal Financial Inclusion ", NoDates, NoGroup, RptUnivFinInclusion},
        {"OpUnivSocMob", "Universal Social Mobilization ", NoDates, NoGroup, RptUnivSocialMobilization},
    };
}

std::vector<ReportOption> gradingOptions()
{
    return {
        {"OpGradingStatus", "Status - SHG Grading ", Months, NoGroup, RptGradingStatus},
        {"OpSHGRevolvingFund", "Status - SHGs to receive Revolving Fund", Months, NoGroup, RptRevolvingFundStatus},
        {"opGradingSummary", "Summary - SHG Grading ", Months, NoGroup, RptGradingSummary},
        {"OpSumRevolvingFund", "Summary - SHGs to receive Revolving Fund", Months, NoGroup, RptRevolvingFundSummary},
    };
}

std::vector<ReportOption> additionalOptions()
{
    return {
        {"opLoanRegister", "Loan Register", NoDates, OneGroup, RptLoanRegister},
        {"OpLoanOS", "Group Loan Outstanding", Dates, NoGroup, RptGroupLoanOutstanding},
        {"opGpLoanPurpose", "Group Loan Purpose-wise", Dates, NoGroup, RptGroupLoanPurpose},
        {"opGpLoanSource", "Group Loan Source-wise", Dates, NoGroup, RptGpLoanSource},
        {"OpLoanSummary", "Loan Summary", Dates, NoGroup, RptLoanSummary},
        {"OpMemLoanOS", "Member's Loan Outstanding", Dates, GroupAsBefore, RptMemberLoanOutstanding},
        {"opMemCreditDist", "Member's Credit Distribution", Dates, GroupAsBefore, RptMemCreditDist},
        {"opSHGDirectory", "SHG Directory", NoDates, NoGroup, RptSHGDirectory},
    };
}

/// Each report reads the figures as they are stored, and refuses one that is no number rather than count it as another.
std::vector<ReportOption> readingAsStored(std::vector<ReportOption> options)
{
    for (ReportOption& option : options) {
        option.build = [build = std::move(option.build)](Database& gConn, const ReportRequest& request) {
            return reportingAsStored(gConn, [&] { return build(gConn, request); });
        };
    }
    return options;
}

} // namespace

const std::vector<ReportSection>& reportSections()
{
    static const std::vector<ReportSection> sections{
        {"Standard", readingAsStored(standardOptions())},
        {"Targeting", readingAsStored(targetingOptions())},
        {"Grading", readingAsStored(gradingOptions())},
        {"Additional MIS", readingAsStored(additionalOptions())},
    };
    return sections;
}

} // namespace vittaram
