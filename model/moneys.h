#pragma once

// The wallet over the save store's balances: coins and stones, each kept within 0..999999 when written
// here. Writing sets the total; the caller saves the store.

class Moneys {
 public:
  int Coin() const;
  void Coin(int value);
  int Seisyouseki() const;
  void Seisyouseki(int value);

 private:
  static int Clamp(int value) { return value > 999999 ? 999999 : value < 0 ? 0 : value; }

  int coin = 0;         // the last coins written through this wallet
  int seisyouseki = 0;  // the last stones written through this wallet
};
