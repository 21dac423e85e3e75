#pragma once

#include <QString>

// A name roll of count distinct candidates from roll_pool, picked as the saved queries
// wz1..wz10 pick theirs (name_roll_views.sql): count positions by Floyd's method, every
// count-set equally likely, in a fresh random order, a lookup a step whatever the pool's size.
// Rows: wz, the text to show, and entry, the wz row it belongs to (null for a preset text).
QString BatchPickStatement(int count);
