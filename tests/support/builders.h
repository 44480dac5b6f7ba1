#pragma once

#include "core/area_path.h"
#include "data/database.h"

// Rows as the screens store them. `extra` adds columns or overrides the defaults.

namespace vittaram {

/// A village with its state, district, block, panchayat and cluster; levels that exist are kept. Gives the codes back.
AreaPath addArea(Database& gConn, const AreaPath& codes = {"20", "05", "01", "02", "101"},
                 const AreaPath& names = {"Vendura", "Amravan", "Belpahar", "Chandanpur", "Devgaon"});

/// An active women's group without a bank account, formed on 10 January 2023, that meets on the 10th of each month,
/// saves 50 a head and lends at 2 % a month. Gives its GroupCode.
int addGroup(Database& gConn, const AreaPath& area, const QString& name, Fields extra = {});

/// An active ordinary member, a woman of 30 who joined when the group was formed. Gives her Group_M_Code.
int addMember(Database& gConn, int groupCode, const QString& name, Fields extra = {});

} // namespace vittaram
