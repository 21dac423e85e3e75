-- Prize quantities: how many prizes a grade has to give. Null means no limit, as before
-- grades had quantities; otherwise a whole number of at least one. The draw window counts a
-- grade's winners against it. Applied after absent_winners.sql, and alone to bring a file of
-- schema version 5 up to date.
alter table jxmc add column quantity integer
  check (quantity is null or (typeof(quantity) = 'integer' and quantity >= 1));

-- A grade's winners are counted at every draw of a grade with a quantity; only winners are in
-- this index, so the entries themselves cost nothing more.
create index wz_won on wz(prize) where prize is not null;

-- The schema version the program checks at open (CurrentSchemaVersion).
pragma user_version = 6;
