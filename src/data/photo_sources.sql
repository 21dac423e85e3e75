-- Where each photo was imported from: the source file's full path, kept also when filename
-- names the compressed copy, so that importing a folder again leaves out the photos already
-- listed. Null for rows imported before it was kept. Applied after name_roll_views.sql, and
-- alone to bring a file of schema version 2 up to date; draw_journal.sql follows it.
alter table photo add column source varchar(255);

-- The schema version the program checks at open (CurrentSchemaVersion).
pragma user_version = 3;
