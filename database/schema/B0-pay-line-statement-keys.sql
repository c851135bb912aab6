-- @postgres
-- The pay lines' keys to their result and to their item, checked once per statement instead of
-- once per line on PostgreSQL (insa_statement_key, database/functions/B0-statement-keys.sql): the
-- pay run writes half a million lines a month, and the row-by-row checks cost two thirds of that
-- write. Every writer is checked as before, with the same refusals. SQLite keeps the declared
-- keys, which cost it little.
ALTER TABLE QD111DT DROP CONSTRAINT FK_QD111DT_QD110MS, DROP CONSTRAINT FK_QD111DT_QD020MS;

-- @postgres
ALTER TABLE QD112DT DROP CONSTRAINT FK_QD112DT_QD110MS, DROP CONSTRAINT FK_QD112DT_QD030MS;

-- @postgres
SELECT insa_statement_key('FK_QD111DT_QD110MS', 'QD111DT', 'PAY_YM,PAY_CODE,EMP_NO', 'QD110MS', 'PAY_YM,PAY_CODE,EMP_NO');

-- @postgres
SELECT insa_statement_key('FK_QD111DT_QD020MS', 'QD111DT', 'ALLW_CODE', 'QD020MS', 'ALLW_CODE');

-- @postgres
SELECT insa_statement_key('FK_QD112DT_QD110MS', 'QD112DT', 'PAY_YM,PAY_CODE,EMP_NO', 'QD110MS', 'PAY_YM,PAY_CODE,EMP_NO');

-- @postgres
SELECT insa_statement_key('FK_QD112DT_QD030MS', 'QD112DT', 'DEDU_CODE', 'QD030MS', 'DEDU_CODE');
