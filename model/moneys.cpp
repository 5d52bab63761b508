/*
 * Reads each balance from the save store and writes clamped totals back; the adders read the
 * stored balance and end in the setters, so the member copies do not feed the results.
 */
#include "model/moneys.h"

#include "model/save_data.h"
#include "model/save_keys.h"

int Moneys::Coin() const {
  return SaveData::GetInt(save_keys::coin, 0);
}

void Moneys::Coin(int value) {
  coin = Clamp(value);
  SaveData::SetInt(save_keys::coin, coin);
}

int Moneys::Seisyouseki() const {
  return SaveData::GetInt(save_keys::seisyouseki, 0);
}

void Moneys::Seisyouseki(int value) {
  seisyouseki = Clamp(value);
  SaveData::SetInt(save_keys::seisyouseki, seisyouseki);
}

void Moneys::AddCoin(long long amount) {
  // Clamped while still wide, before the setter's int: 999990 + 20 gives 999999.
  Coin(Clamp(static_cast<long long>(Coin()) + amount));
}

void Moneys::AddSeisyouseki(long long amount) {
  Seisyouseki(Clamp(static_cast<long long>(Seisyouseki()) + amount));
}
