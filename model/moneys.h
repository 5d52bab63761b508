#pragma once

// The wallet over the save store's balances: coins and stones, each kept within 0..999999 when written
// here. Writing sets the total; the caller saves the store.

class Moneys {
 public:
  int Coin() const;
  void Coin(int value);
  int Seisyouseki() const;
  void Seisyouseki(int value);
  // Add amount to the balance, summed wide: a balance an edited save left at the int's end stops at the
  // wallet's bounds instead of wrapping round.
  void AddCoin(long long amount);
  void AddSeisyouseki(long long amount);

 private:
  static int Clamp(long long value) {
    return static_cast<int>(value > 999999 ? 999999 : value < 0 ? 0 : value);
  }

  int coin = 0;         // the last coins written through this wallet
  int seisyouseki = 0;  // the last stones written through this wallet
};
