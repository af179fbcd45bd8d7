#pragma once
// Real-valued random numbers for brushes and filters, drawn from the calling thread's
// generator (NRand), so every thread has its own sequence and NSrand makes it repeatable.

namespace kiln {

// Uniform in 0..1, both ends included (1.0 when the generator yields its maximum).
double Frand();
// Uniform in lo..hi.
double Frand(double lo, double hi);
// Approximately normal with this mean and standard deviation.
double Grand(double mean, double sigma);

} // namespace kiln
