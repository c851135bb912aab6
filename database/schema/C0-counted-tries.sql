-- The tries that a rollback cannot undo (PostgreSQL): the server numbers each try of a user's
-- pay or signature password, and each new resident number a user outside HR writes, by a
-- sequence of his own (nextval is never rolled back). TRY_SERIAL is the number of the last try
-- counted in the row, so that tries numbered beyond it were made in transactions that were rolled
-- back, and count all the same.
ALTER TABLE ZX960MS ADD COLUMN TRY_SERIAL BIGINT;

-- The resident numbers written by users outside HR into the labourers' records and insurance
-- notices that were no labourer's yet, one row per committed write (who, when, which table; never
-- the number). A gap in a user's TRY_SERIAL is a write whose transaction was rolled back. Read by
-- the HR group.
CREATE TABLE ZX962MS (
  EMP_NO VARCHAR(20) NOT NULL,
  TRY_SERIAL BIGINT NOT NULL,
  TABLE_NAME VARCHAR(30) NOT NULL,
  TRIED_AT VARCHAR(19) NOT NULL,
  CONSTRAINT PK_ZX962MS PRIMARY KEY (EMP_NO, TRY_SERIAL)
);
