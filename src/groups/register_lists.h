#pragma once

#include "context/context.h"

// What the pick lists of the group register offer.

namespace vittaram {

/// The lists that stay the same while the register is open.
struct RegisterLists {
    explicit RegisterLists(Context& context);

    Choices activities;
    Choices promoters;
    Choices fundingAgencies;
    Choices banks;
    Choices enterpriseCategories;
    Choices sectors;

    Choices educations;
    Choices maritalStatuses;
    Choices occupations;
    Choices associations;
    Choices socialCategories;
    Choices designations;

    /// "Name" in the second language.
    QString secondNameCaption;
};

Choices branchesOfBank(Database& gConn, const QString& bankCode);
std::optional<QString> branchIfsc(Database& gConn, const QString& bankCode, const QString& branchCode);

/// The entry for "nobody", with which the accountants and the households begin.
inline const Choice blankEntry{QStringLiteral("0"), QStringLiteral(" ")};

/// The village's accountants, after the blank entry while the workarea has any accountant at all.
Choices accountantsOfVillage(Database& gConn, const AreaPath& village);
Choices householdsOfVillage(Database& gConn, const AreaPath& village);

/// What a new member takes over from the household survey.
struct SurveyedFarmer {
    QString name;
    QString fatherName;
    QString age;
    QString mobileNo;
    QString socialCategory;
    QString education;
    QString occupation;
};

std::optional<SurveyedFarmer> surveyedFarmer(Database& gConn, const AreaPath& village, const QString& household);

/// The village's contact person and number as one line; empty when the path leads to no single village.
QString villageContact(Database& gConn, const AreaPath& village);

} // namespace vittaram
