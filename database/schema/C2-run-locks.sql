-- The locks by which one run at a time of the attendance procedures settles a month, and of the
-- part-time pay a pay date (PostgreSQL): a run takes the row of its month or date, made when
-- missing, until its transaction ends (insa_lock_run). No user's role reads or writes it.
CREATE TABLE ZZ_RUN_LOCKS (
  LOCK_KIND BIGINT NOT NULL,
  LOCK_KEY BIGINT NOT NULL,
  CONSTRAINT PK_ZZ_RUN_LOCKS PRIMARY KEY (LOCK_KIND, LOCK_KEY)
);
