#pragma once
// A merchant's balances on a status day, from the columns of its `status` row.

namespace vemba::yard {

// The money and stock columns of one `status` row.
struct StatusColumns {
  double M_BEG = 0, M_IN = 0, M_OUT = 0, M_BUY = 0, M_MOV = 0, M_TRN = 0, M_SCL = 0, M_OTH = 0,
         M_SER = 0, M_INT = 0;
  double P_BEG = 0, P_IN = 0, P_OUT = 0, P_TRN = 0, P_MOV = 0, P_INC = 0, P_ADJ = 0;
};

// Money in baht: brought forward plus deposits and transfers, less everything charged.
double moneyBalance(const StatusColumns& s);
// Stock in kilograms.
double stockBalance(const StatusColumns& s);
// Average purchase price in baht per tonne; 0 when nothing was bought in.
double averagePurchasePrice(const StatusColumns& s);
// Average transfer price in baht per tonne (never negative); 0 when nothing was transferred.
double averageTransferPrice(const StatusColumns& s);

}  // namespace vemba::yard
