-- The draw journal: one row per recorded draw or re-initialisation, never changed afterwards.
-- Each row holds the SHA-256 of its canonical form (see README.md, "Draw journal"), which ends
-- with the previous row's hash, so an edited or removed row breaks the chain. winners is a JSON
-- array of {"id","text","file"} in screen order. Applied after photo_sources.sql, and alone to
-- bring a file of schema version 3 up to date.
create table journal (
  seq integer primary key,
  utc varchar(32) not null,
  local varchar(32) not null,
  kind varchar(20) not null,
  mode varchar(10) not null,
  grade varchar(50) not null,
  pool integer not null,
  winners text not null,
  previous varchar(64) not null,
  hash varchar(64) not null
);

create trigger journal_no_update before update on journal begin
  select raise(abort, 'The draw journal is append-only.');
end;

create trigger journal_no_delete before delete on journal begin
  select raise(abort, 'The draw journal is append-only.');
end;

-- The schema version the program checks at open (CurrentSchemaVersion).
pragma user_version = 4;
