#pragma once

#include <QString>

class OwnConnection;

// Compares the rolls' candidate pools with the candidates selected the plain way: the
// name_candidates view and the photos without a grade. Also checks that the positions run
// from 1 without a gap. Returns what differs, or an empty text.
QString PoolMismatch(OwnConnection &connection);
